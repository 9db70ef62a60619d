#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace versolark::content {

// One poem recording: `speech` (SSML of tone-numbered pinyin) becomes `<folder>/<name>.mp3`.
struct RecordingJob {
    std::string name;
    std::string speech;
};

// Speaks each job with espeak-ng (voice cmn-latn-pinyin) into a WAV file and
// encodes it with lame using fixed options, on `workers` threads. The tools are
// started directly, without a shell. Each MP3 appears under its final name only
// once complete. Throws ContentError listing every failed recording.
void buildRecordings(const std::vector<RecordingJob>& jobs, const std::filesystem::path& folder, unsigned workers);

}  // namespace versolark::content
