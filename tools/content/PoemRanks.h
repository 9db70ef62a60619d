// The public collection's rank files: for each poem of a poem file, by its
// author and title, how often search engines found it ("baidu", "google",
// ... hit counts). A rank file "<name>.rank.<n>.json" ranks the poems of
// "<name>.<n>.json"; the k-th rank of an author and title in it goes with
// the k-th poem of that author and title in the poem file.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <vector>

namespace versolark::content {

class PoemRanks {
public:
    // Reads every rank file; one that cannot be read, or is not named as
    // above, is refused with its reason in `refused`.
    void read(const std::vector<std::filesystem::path>& files, std::vector<std::string>& refused);

    bool empty() const { return ranks_.empty(); }

    // The ranks of one poem file, looked up in its order.
    class FileRanks {
    public:
        // The summed hit counts of the next poem of this author and title,
        // or -1 when it has no rank.
        long long next(const std::string& author, const std::string& title);

    private:
        friend class PoemRanks;
        const PoemRanks* ranks_ = nullptr;
        std::string file_;
        std::unordered_map<std::string, std::size_t> used_;
    };
    FileRanks forFile(const std::filesystem::path& poemFile) const;

private:
    static std::string key(const std::string& file, const std::string& author, const std::string& title);
    std::unordered_map<std::string, std::vector<long long>> ranks_;
};

}  // namespace versolark::content
