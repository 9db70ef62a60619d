#include "poems/PoemVoiceCache.h"

#include "engine/services/WavFile.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>

namespace fs = std::filesystem;

namespace {

// A poem has at most this many lines worth reading the times of.
constexpr std::size_t kMaxLines = 100000;

void touch(const fs::path& path)
{
    std::error_code ignored;
    fs::last_write_time(path, fs::file_time_type::clock::now(), ignored);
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

std::optional<PoemVoiceCache::Entry> PoemVoiceCache::find(const std::string& key, std::size_t lineCount) const
{
    const fs::path sound = soundOf(key), lines = linesOf(key);
    const float duration = lark::wavDuration(sound.string());
    if (duration <= 0 || lineCount > kMaxLines) return std::nullopt;
    std::ifstream in(lines);
    Entry entry{sound.string(), {}};
    double start = 0;
    while (entry.lineStarts.size() <= lineCount && in >> start) {
        if (!(start >= 0 && start <= duration)) return std::nullopt;
        entry.lineStarts.push_back(start);
    }
    if (entry.lineStarts.size() != lineCount) return std::nullopt;
    touch(sound);
    return entry;
}

std::optional<PoemVoiceCache::Entry> PoemVoiceCache::store(const std::string& key, int rate,
                                                           const std::vector<std::int16_t>& samples,
                                                           const std::vector<double>& lineStarts) const
{
    std::error_code error;
    fs::create_directories(folder_, error);
    const fs::path sound = soundOf(key), lines = linesOf(key);
    // The times first: a sound without its times is never taken for whole.
    {
        std::ostringstream text;
        text.precision(6);
        for (double start : lineStarts) text << std::fixed << start << '\n';
        std::ofstream out(lines, std::ios::trunc);
        if (!(out << text.str()).flush()) return std::nullopt;
    }
    if (!lark::writeWav(sound.string(), rate, samples)) return std::nullopt;
    trim(key);
    return Entry{sound.string(), lineStarts};
}

std::uintmax_t PoemVoiceCache::sizeOnDisk() const
{
    std::uintmax_t total = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (it->is_regular_file(ignored)) total += it->file_size(ignored);
    }
    return total;
}

// Entries are the files of one name (a stray file is an entry of its own);
// their age is the sound's last use.
void PoemVoiceCache::trim(const std::string& keep) const
{
    struct Files {
        std::uintmax_t bytes = 0;
        fs::file_time_type used = fs::file_time_type::min();
        std::vector<fs::path> paths;
    };
    std::map<std::string, Files> entries;
    std::uintmax_t total = 0;
    std::error_code error;
    for (fs::directory_iterator it(folder_, error), end; !error && it != end; it.increment(error)) {
        std::error_code ignored;
        if (!it->is_regular_file(ignored)) continue;
        const std::uintmax_t bytes = it->file_size(ignored);
        Files& files = entries[it->path().stem().string()];
        files.bytes += bytes;
        files.paths.push_back(it->path());
        if (it->path().extension() == ".wav") files.used = it->last_write_time(ignored);
        total += bytes;
    }
    std::vector<std::pair<fs::file_time_type, std::string>> byAge;
    for (const auto& [key, files] : entries)
        if (key != keep) byAge.emplace_back(files.used, key);
    std::sort(byAge.begin(), byAge.end());
    for (const auto& [used, key] : byAge) {
        if (total <= capBytes_) break;
        std::error_code ignored;
        for (const fs::path& path : entries[key].paths) fs::remove(path, ignored);
        total -= entries[key].bytes;
    }
}
