// Rest for young eyes, and the day's use. App time in the foreground counts
// for the current child: it is added to the child's use of the local date
// (LearnedRecords, whole seconds, written each minute and whenever the app
// leaves the foreground, quits, changes child or date, so a kill loses
// less than a minute), and after "rest_minutes" (20 unless chosen; 0 for
// never) of a child's use since the launch or their last rest a RestSence
// shows over the screen for a minute; a rest or good-night screen is no use. With a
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
// Writes the use counted so far to the child and date it belongs to; the
// app calls it as it leaves the foreground and as the child changes. The
// end of the engine writes it too.
void writeUse(lark::Engine& engine);

}  // namespace rest_keeper
