/*
 * Pairs the poems of a poem file with the hit counts in its rank files. read() only groups rank
 * file paths under the poem file name derived from theirs; forFile() parses the JSON and lists the
 * summed hits per author and title in file order. FileRanks::next() uses up one entry per call, so
 * poems must be asked for in the order of their file. A refused rank file leaves a reason in
 * `refused` and the others still count.
 */
#include "tools/content/PoemRanks.h"

#include "tools/content/ContentError.h"
#include "tools/content/JsonRecord.h"
#include "tools/content/PublicRecord.h"

namespace versolark::content {
namespace {

// "poet.tang.rank.0.json" ranks "poet.tang.0.json"; empty for a name of
// another shape (the 2019 ci list has no poem file of its own).
std::string rankedFileName(const std::string& rankFile)
{
    static constexpr std::string_view kRank = ".rank.", kJson = ".json";
    const std::size_t at = rankFile.rfind(kRank);
    if (at == std::string::npos || !rankFile.ends_with(kJson)) return {};
    // For "poet.tang.rank.0.json" the length is 21 - 9 - 6 - 5 = 1, giving "0". In "x.rank.json"
    // the two marks share a dot and the unsigned length wraps round, so substr() yields "json",
    // which the digit check refuses.
    const std::string number = rankFile.substr(at + kRank.size(), rankFile.size() - at - kRank.size() - kJson.size());
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) return {};
    return rankFile.substr(0, at) + "." + number + std::string(kJson);
}

long long hits(const nlohmann::json& rank)
{
    long long sum = 0;
    for (const auto& [key, value] : rank.items())
        if (value.is_number_integer() && value.get<long long>() > 0) sum += value.get<long long>();
    return sum;
}

std::string textOf(const nlohmann::json& item, const char* key)
{
    const auto it = item.find(key);
    return it != item.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string rankKey(const std::string& author, const std::string& title)
{
    // The separator keeps author "ab" with title "c" apart from author "a" with title "bc".
    return author + '\x1f' + title;
}

}  // namespace

void PoemRanks::read(const std::vector<std::filesystem::path>& files, std::vector<std::string>& refused)
{
    for (const std::filesystem::path& file : files) {
        // Only the file name is used, so rank files from different folders can end up under the
        // same poem file.
        const std::string ranked = rankedFileName(file.filename().string());
        if (ranked.empty())
            refused.push_back(file.string() + ": not named <poem file>.rank.<n>.json, ranks no poem file");
        else
            rankFiles_[ranked].push_back(file);
    }
}

PoemRanks::FileRanks PoemRanks::forFile(const std::filesystem::path& poemFile, std::vector<std::string>& refused) const
{
    FileRanks ranks;
    const auto files = rankFiles_.find(poemFile.filename().string());
    if (files == rankFiles_.end()) return ranks;
    for (const std::filesystem::path& file : files->second) {
        try {
            const nlohmann::json doc = loadJsonFile(file);
            if (!doc.is_array()) throw ContentError(file.string() + ": expected a JSON array of ranks");
            for (const nlohmann::json& item : doc) {
                if (!item.is_object()) continue;
                // "rhythmic" stands in only when the "title" key is absent; a title that is empty
                // or not a string becomes kUntitled instead.
                std::string title = item.contains("title") ? textOf(item, "title") : textOf(item, "rhythmic");
                if (title.empty()) title = kUntitled;
                // The place in this list is what next() counts by, so entries must be added in
                // file order.
                ranks.ranks_[rankKey(textOf(item, "author"), title)].push_back(hits(item));
            }
        } catch (const ContentError& e) {
            refused.push_back(e.what());
        }
    }
    return ranks;
}

long long PoemRanks::FileRanks::next(const std::string& author, const std::string& title)
{
    if (ranks_.empty()) return -1;
    const std::string k = rankKey(author, title);
    const auto it = ranks_.find(k);
    if (it == ranks_.end()) return -1;
    // Starts at 0 on the first call for a key. With ranks {120, 7}, successive calls give 120, 7,
    // then -1.
    std::size_t& used = used_[k];
    return used < it->second.size() ? it->second[used++] : -1;
}

}  // namespace versolark::content
