#include "poems/PoemVoiceCache.h"

#include "engine/core/Files.h"
#include "engine/services/WavFile.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <map>
#include <sstream>

#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// A poem has at most this many lines worth reading the times of.
constexpr std::size_t kMaxLines = 100000;
// The times of that many lines, as the cache writes them.
constexpr std::size_t kMaxLinesBytes = kMaxLines * 24;
// The voice's own sound: mono, at a speech rate, ten minutes at most (the
// speech is cut there). A file of another shape did not come from here.
constexpr int kMinRate = 8000, kMaxRate = 48000;
constexpr double kMaxSeconds = 600 + 1;

bool isOwnSound(const lark::WavInfo& info)
{
    return info.channels == 1 && info.rate >= kMinRate && info.rate <= kMaxRate && info.seconds > 0 &&
           info.seconds <= kMaxSeconds;
}

// The cache's own files: "<key>.wav" and "<key>.lines", keys of letters and
// digits, and their temporaries. Nothing else in the folder is touched.
std::optional<std::string> ownKeyOf(const std::string& name)
{
    std::string stem = name;
    if (stem.ends_with(".partial")) stem.resize(stem.size() - 8);
    for (const char* extension : {".wav", ".lines"}) {
        const std::size_t length = std::char_traits<char>::length(extension);
        if (stem.size() <= length || !stem.ends_with(extension)) continue;
        const std::string key = stem.substr(0, stem.size() - length);
        if (std::all_of(key.begin(), key.end(), [](unsigned char c) { return std::isalnum(c); })) return key;
    }
    return std::nullopt;
}

std::optional<double> soundSeconds(const lark::OwnFolder& folder, const std::string& name)
{
    const int fd = folder.openRegular(name);
    if (fd < 0) return std::nullopt;
    const std::optional<lark::WavInfo> info = lark::wavInfo(fd);
    ::close(fd);
    if (!info || !isOwnSound(*info)) return std::nullopt;
    return info->seconds;
}

}  // namespace

PoemVoiceCache::PoemVoiceCache(fs::path folder, std::uintmax_t capBytes)
    : folder_(std::move(folder)), capBytes_(capBytes)
{
}

// FNV-1a, 64 bits: a name per text that stays the same across runs.
std::string PoemVoiceCache::keyOf(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    char name[17];
    std::snprintf(name, sizeof name, "%016llx", static_cast<unsigned long long>(hash));
    return name;
}

fs::path PoemVoiceCache::soundOf(const std::string& key) const
{
    return folder_ / (key + ".wav");
}

fs::path PoemVoiceCache::linesOf(const std::string& key) const
{
    return folder_ / (key + ".lines");
}

// Read through the folder without following a link and without waiting on
// a pipe, with a bound on each file: whatever stands in the folder.
std::optional<PoemVoiceCache::Entry> PoemVoiceCache::find(const std::string& key, std::size_t lineCount) const
{
    const lark::OwnFolder folder(folder_.string());
    if (lineCount > kMaxLines) return std::nullopt;
    const std::optional<double> duration = soundSeconds(folder, key + ".wav");
    if (!duration) return std::nullopt;
    const auto bytes = folder.read(key + ".lines", kMaxLinesBytes);
    if (!bytes) return std::nullopt;
    std::istringstream in(std::string(bytes->begin(), bytes->end()));
    Entry entry{soundOf(key).string(), {}};
    double start = 0;
    while (entry.lineStarts.size() <= lineCount && in >> start) {
        if (!(start >= 0 && start <= *duration)) return std::nullopt;
        entry.lineStarts.push_back(start);
    }
    if (entry.lineStarts.size() != lineCount) return std::nullopt;
    folder.touch(key + ".wav");
    return entry;
}

std::optional<PoemVoiceCache::Entry> PoemVoiceCache::store(const std::string& key, int rate,
                                                           const std::vector<std::int16_t>& samples,
                                                           const std::vector<double>& lineStarts) const
{
    const lark::OwnFolder folder(folder_.string(), true);
    if (!folder.isOpen()) return std::nullopt;
    // The times first: a sound without its times is never taken for whole.
    std::ostringstream text;
    text.precision(6);
    for (double start : lineStarts) text << std::fixed << start << '\n';
    if (!folder.write(key + ".lines", text.str())) return std::nullopt;
    if (!lark::writeWav(folder.path() + key + ".wav", rate, samples)) return std::nullopt;
    trim(key);
    return Entry{soundOf(key).string(), lineStarts};
}

std::uintmax_t PoemVoiceCache::sizeOnDisk() const
{
    std::uintmax_t total = 0;
    for (const lark::OwnFolder::Listed& file : lark::OwnFolder(folder_.string()).regularFiles())
        if (ownKeyOf(file.name)) total += file.bytes;
    return total;
}

// Entries are the files of one key; their age is the sound's last use.
void PoemVoiceCache::trim(const std::string& keep) const
{
    struct Files {
        std::uintmax_t bytes = 0;
        std::pair<long long, long> used{0, 0};
        std::vector<std::string> names;
    };
    const lark::OwnFolder folder(folder_.string());
    std::map<std::string, Files> entries;
    std::uintmax_t total = 0;
    for (const lark::OwnFolder::Listed& file : folder.regularFiles()) {
        const std::optional<std::string> key = ownKeyOf(file.name);
        if (!key) continue;
        Files& files = entries[*key];
        files.bytes += file.bytes;
        files.names.push_back(file.name);
        if (file.name.ends_with(".wav")) files.used = {file.modified.tv_sec, file.modified.tv_nsec};
        total += file.bytes;
    }
    std::vector<std::pair<std::pair<long long, long>, std::string>> byAge;
    for (const auto& [key, files] : entries)
        if (key != keep) byAge.emplace_back(files.used, key);
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [used, key] : byAge) {
        if (total <= capBytes_) break;
        for (const std::string& name : entries[key].names) folder.removeRegular(name);
        total -= entries[key].bytes;
    }
}
