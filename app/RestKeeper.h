// Rest for young eyes, and the day's use. Every second of app time in the
// foreground counts for the current child: it is added to the child's use
// of the local date (LearnedRecords, written a minute at a time), and
// after "rest_minutes" (20 unless chosen; 0 for never) since the launch or
// the last rest a RestSence shows over the screen for a minute. With a
// daily limit ("limit_minutes", 0 for none) the day's use reaching it shows
// a GoodNightSence, which stays until the gate gives 15 minutes more
// (kept for that date in "limit_extra_date" / "limit_extra_minutes").
// Events: `rest` {minutes} and `limit` {minutes} as the screens show.
#pragma once

namespace lark {
class Engine;
}

namespace rest_keeper {

inline constexpr int kRestDefaultMinutes = 20;
inline constexpr int kRestSeconds = 60;
inline constexpr int kExtraMinutes = 15;
inline constexpr int kRestChoices[] = {10, 15, 20, 30, 45, 0};
inline constexpr int kLimitChoices[] = {0, 30, 45, 60, 90};

// Starts counting on `engine` for the rest of the run.
void start(lark::Engine& engine);

}  // namespace rest_keeper
