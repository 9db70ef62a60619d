// The pauses in the poems' recordings, for the player's spoken line: each
// recording is decoded with libmpg123 and its silent stretches between
// sounds are kept in the content database's table t_recording_pauses
// (poem id, start and end in seconds), one row per pause.
#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace versolark::content {

struct Pause {
    double start = 0, end = 0;
};

// Silent stretches of at least kMinPauseSeconds with sound on both sides
// (longer than the voice's pauses within a verse, 0.5 s at most, shorter
// than the breaks the sample recordings make between verses);
// silent is quieter than a twentieth of the loudest part (and than -46 dB).
inline constexpr double kMinPauseSeconds = 0.6;
std::vector<Pause> findPauses(const std::vector<float>& mono, int rate);

// The pauses of an MP3 file; none when it cannot be decoded.
std::optional<std::vector<Pause>> recordingPauses(const std::filesystem::path& mp3);

struct RecordedPoem {
    int id = 0;
    std::filesystem::path recording;
};

// Replaces the table's rows with the pauses of these poems' recordings;
// a recording that is missing or does not decode gets no rows.
void storeRecordingPauses(const std::filesystem::path& db, const std::vector<RecordedPoem>& poems);

}  // namespace versolark::content
