// The built-in voice's speech of poems, kept in a folder of the writable
// folder: per speech a WAV file and the times its lines start, named by a
// hash of what was said. The folder stays under a size cap: after each new
// speech the least recently used ones are removed first, only the cache's
// own regular files, by their names. Damaged entries, and sounds of another
// shape than the voice's own, count as missing.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

class PoemVoiceCache {
public:
    static constexpr std::uintmax_t kDefaultCapBytes = 50u * 1024 * 1024;

    struct Entry {
        std::string soundPath;
        std::vector<double> lineStarts;  // seconds, one per line of the poem
    };

    PoemVoiceCache(std::filesystem::path folder, std::uintmax_t capBytes = kDefaultCapBytes);

    // The name of the speech of `text`.
    static std::string keyOf(const std::string& text);
    // The entry, marked as just used; none when missing or damaged.
    std::optional<Entry> find(const std::string& key, std::size_t lineCount) const;
    // Writes the entry, then trims the folder to the cap (never this entry).
    std::optional<Entry> store(const std::string& key, int rate, const std::vector<std::int16_t>& samples,
                               const std::vector<double>& lineStarts) const;
    // Bytes of the cache's own files in the folder.
    std::uintmax_t sizeOnDisk() const;

private:
    std::filesystem::path soundOf(const std::string& key) const;
    std::filesystem::path linesOf(const std::string& key) const;
    void trim(const std::string& keep) const;

    std::filesystem::path folder_;
    std::uintmax_t capBytes_;
};
