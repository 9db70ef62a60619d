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
    // Notes which poem file each rank file ranks; one not named as above
    // is refused with its reason in `refused`. The files are read only
    // with the poem file they rank.
    void read(const std::vector<std::filesystem::path>& files, std::vector<std::string>& refused);

    bool empty() const { return rankFiles_.empty(); }

    // The ranks of one poem file, looked up in its order.
    class FileRanks {
    public:
        // The summed hit counts of the next poem of this author and title,
        // or -1 when it has no rank.
        long long next(const std::string& author, const std::string& title);

    private:
        friend class PoemRanks;
        std::unordered_map<std::string, std::vector<long long>> ranks_;  // by author and title
        std::unordered_map<std::string, std::size_t> used_;
    };
    // Reads the rank files of `poemFile`, on any thread; one that cannot be
    // read is refused with its reason in `refused`.
    FileRanks forFile(const std::filesystem::path& poemFile, std::vector<std::string>& refused) const;

private:
    // Rank files by the name of the poem file they rank.
    std::unordered_map<std::string, std::vector<std::filesystem::path>> rankFiles_;
};

}  // namespace versolark::content
