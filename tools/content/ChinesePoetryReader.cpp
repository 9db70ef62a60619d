#include "tools/content/ChinesePoetryReader.h"

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "tools/content/ContentError.h"
#include "tools/content/JsonRecord.h"
#include "tools/content/NestedWork.h"
#include "tools/content/OrderedFileWork.h"
#include "tools/content/PoemRanks.h"
#include "tools/content/PoemSpill.h"
#include "tools/content/PublicRecord.h"
#include "tools/content/ScriptConverter.h"

namespace versolark::content {
namespace {

// The collection's files are a few megabytes; a larger one is not one of them,
// and its parsed form, some ten times its size, would fill the memory.
constexpr std::uintmax_t kMaxFileBytes = 32u << 20;

template <class Record>
struct FileRecords {
    std::vector<Record> records;
    std::vector<std::string> refused;
    bool anthology = false;  // one of the children's anthologies
};

std::string recordLabel(const char* kind, std::size_t index, const nlohmann::json& item)
{
    std::string label = std::string(kind) + " " + std::to_string(index + 1);
    for (const char* key : {"title", "rhythmic", "name"})
        if (item.is_object() && item.contains(key) && item[key].is_string()) {
            label += " (\"" + item[key].get<std::string>() + "\")";
            break;
        }
    return label;
}

nlohmann::json loadPublicFile(const std::filesystem::path& file)
{
    std::error_code ec;
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > kMaxFileBytes)
        throw ContentError(file.string() + ": larger than 32 MB, not a file of the collection");
    auto doc = loadJsonFile(file);
    const bool work = doc.is_object();
    if (work) doc = flattenWork(doc);
    if (!doc.is_array() || (work && doc.empty()))
        throw ContentError(file.string() + ": expected a JSON array of objects, or one work with verses");
    return doc;
}

void simplify(const ScriptConverter& converter, PublicPoem& poem)
{
    poem.title = converter.simplified(poem.title);
    poem.author = converter.simplified(poem.author);
    poem.content = converter.simplified(poem.content);
    poem.dynasty = converter.simplified(poem.dynasty);
}

void simplify(const ScriptConverter& converter, PublicAuthor& author)
{
    author.name = converter.simplified(author.name);
    author.biography = converter.simplified(author.biography);
}

// Reads and converts every record of one file, each as it was written
// passed to `prepare` first; never throws.
template <class Record, class Prepare>
FileRecords<Record> readFile(const std::filesystem::path& file, const char* kind, const ScriptConverter& converter,
                             Record (*readRecord)(const JsonRecord&), Prepare&& prepare)
{
    FileRecords<Record> result;
    try {
        const auto doc = loadPublicFile(file);
        result.records.reserve(doc.size());
        for (std::size_t i = 0; i < doc.size(); ++i) {
            try {
                const JsonRecord json(doc[i], file.string(), recordLabel(kind, i, doc[i]));
                Record record = readRecord(json);
                prepare(record);
                try {
                    simplify(converter, record);
                } catch (const ContentError& e) {
                    json.fail(e.what());
                }
                result.records.push_back(std::move(record));
            } catch (const ContentError& e) {
                result.refused.push_back(e.what());
            }
        }
    } catch (const std::exception& e) {
        result.refused.push_back(e.what());
    }
    return result;
}

// Builds the collection from the converted records, file by file in order,
// the poems set aside as they come with only what numbers them kept here.
class CollectionBuilder {
public:
    explicit CollectionBuilder(const std::filesystem::path& spillFolder) : spill_(spillFolder) {}

    // The first biography of a name counts; a name written two ways in the
    // files may bring its biography only with the second.
    void addBiography(PublicAuthor&& author)
    {
        auto [it, added] = biographies_.try_emplace(std::move(author.name), std::move(author.biography));
        if (!added && it->second.empty()) it->second = std::move(author.biography);
    }

    void addPoem(PublicPoem&& record, bool anthology)
    {
        Poem poem;
        poem.title = std::move(record.title);
        poem.content = std::move(record.content);
        poem.contentPinyin = std::move(record.contentPinyin);
        poem.authorId = authorId(record.author, record.dynasty);
        const std::string title = titleKey(poem);
        if (anthology && anthologized_.insert(title).second) anthologizedHashes_.insert(hashOf(title));
        if (isRepeat(poem)) {
            ++result_.duplicates;
            return;
        }
        spill_.append(poem);
        popularity_.push_back(record.popularity);
        titleHashes_.push_back(hashOf(title));
    }

    // Hands the poems on with ids 1, 2, ... in file order, or, numbered by
    // popularity, the poems of the children's anthologies (by author and
    // title, wherever they were first read) first, then the ranked poems,
    // each the most found first; the others follow in file order. Hit
    // counts alone put generic titles (句, 无题, 和) found everywhere before
    // 静夜思.
    void handOn(bool byPopularity, const std::function<void(Poem&&)>& take)
    {
        std::vector<std::uint32_t> order(spill_.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<std::uint32_t>(i);
        if (byPopularity) {
            std::vector<char> famous(order.size());
            for (std::size_t i = 0; i < order.size(); ++i)
                famous[i] =
                    anthologizedHashes_.contains(titleHashes_[i]) && anthologized_.contains(titleKey(spill_.read(i)));
            std::stable_sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) {
                return famous[a] != famous[b] ? famous[a] > famous[b] : popularity_[a] > popularity_[b];
            });
        }
        // What numbered the poems is not needed while they are written; nor
        // is the memory of the files read, which goes back to the system.
        seen_ = {};
        biographies_ = {};
        popularity_ = {};
        titleHashes_ = {};
        ::malloc_trim(0);
        result_.poems = order.size();
        for (std::size_t k = 0; k < order.size(); ++k) {
            Poem poem = spill_.read(order[k]);
            poem.id = static_cast<int>(k) + 1;
            take(std::move(poem));
        }
    }

    void refuse(std::vector<std::string>&& refused)
    {
        for (auto& line : refused) result_.refused.push_back(std::move(line));
    }

    std::size_t poemCount() const { return spill_.size(); }
    bool hasAnthologies() const { return !anthologized_.empty(); }
    ChinesePoetryImport take() { return std::move(result_); }

private:
    int authorId(const std::string& name, const std::string& dynasty)
    {
        if (name.empty()) return 0;
        auto& authors = result_.collection.authors;
        auto [it, added] = authorIds_.emplace(name, static_cast<int>(authors.size()) + 1);
        if (added) {
            const auto bio = biographies_.find(name);
            authors.push_back({it->second, name, "", "", bio == biographies_.end() ? std::string() : bio->second});
        }
        Author& author = authors[it->second - 1];
        if (author.dynasty.empty()) author.dynasty = dynasty;
        return it->second;
    }

    static std::string titleKey(const Poem& poem) { return std::to_string(poem.authorId) + '\x1f' + poem.title; }
    static std::size_t hashOf(const std::string& text) { return std::hash<std::string>{}(text); }

    // True when an earlier poem has the same title, author and verses; else
    // remembers this one, which gets the next index.
    bool isRepeat(const Poem& poem)
    {
        const std::size_t key = std::hash<std::string_view>{}(poem.title) * 31 +
                                std::hash<std::string_view>{}(poem.content) * 7 + std::hash<int>{}(poem.authorId);
        const auto [first, last] = seen_.equal_range(key);
        for (auto it = first; it != last; ++it) {
            const Poem earlier = spill_.read(it->second);
            if (earlier.authorId == poem.authorId && earlier.title == poem.title && earlier.content == poem.content)
                return true;
        }
        seen_.emplace(key, static_cast<std::uint32_t>(spill_.size()));
        return false;
    }

    PoemSpill spill_;
    std::map<std::string, std::string> biographies_;
    std::unordered_map<std::string, int> authorIds_;
    std::unordered_multimap<std::size_t, std::uint32_t> seen_;  // hash of title, author, verses -> poem index
    std::vector<long long> popularity_;                         // by poem index; -1 without a rank
    std::vector<std::size_t> titleHashes_;                      // by poem index: hash of its titleKey
    std::unordered_set<std::string> anthologized_;              // titleKey of the anthologies' poems
    std::unordered_set<std::size_t> anthologizedHashes_;        // and their hashes
    ChinesePoetryImport result_;
};

}  // namespace

ChinesePoetryImport readChinesePoetry(const ChinesePoetrySources& sources, const ChinesePoetryOptions& options,
                                      const std::function<void(Poem&&)>& take)
{
    // One converter per worker: OpenCC converters are not shared across threads.
    const std::size_t files = std::max(sources.authorFiles.size(), sources.poemFiles.size());
    std::vector<std::unique_ptr<ScriptConverter>> converters;
    for (std::size_t w = 0; w < std::clamp<std::size_t>(options.workers, 1, std::max<std::size_t>(1, files)); ++w)
        converters.push_back(std::make_unique<ScriptConverter>(options.keepScript));

    CollectionBuilder builder(options.spillFolder.empty() ? std::filesystem::temp_directory_path()
                                                          : options.spillFolder);
    PoemRanks ranks;
    std::vector<std::string> refusedRanks;
    ranks.read(sources.rankFiles, refusedRanks);
    builder.refuse(std::move(refusedRanks));
    ImportCounts counts{0, sources.authorFiles.size() + sources.poemFiles.size(), 0};
    auto fileDone = [&] {
        ++counts.filesRead;
        counts.poems = builder.poemCount();
        if (options.progress) options.progress(counts);
    };

    readFilesInOrder<FileRecords<PublicAuthor>>(
        sources.authorFiles, converters.size(),
        [&](const std::filesystem::path& file, std::size_t worker) {
            return readFile(file, "author", *converters[worker], &readPublicAuthor, [](PublicAuthor&) {});
        },
        [&](FileRecords<PublicAuthor>&& file) {
            for (auto& author : file.records) builder.addBiography(std::move(author));
            builder.refuse(std::move(file.refused));
            fileDone();
        });
    readFilesInOrder<FileRecords<PublicPoem>>(
        sources.poemFiles, converters.size(),
        [&](const std::filesystem::path& file, std::size_t worker) {
            std::vector<std::string> refusedRanks;
            PoemRanks::FileRanks fileRanks = ranks.forFile(file, refusedRanks);
            auto records = readFile(file, "poem", *converters[worker], &readPublicPoem, [&fileRanks](PublicPoem& poem) {
                poem.popularity = fileRanks.next(poem.author, poem.title);
            });
            records.refused.insert(records.refused.begin(), refusedRanks.begin(), refusedRanks.end());
            records.anthology = std::find(sources.anthologyFiles.begin(), sources.anthologyFiles.end(), file) !=
                                sources.anthologyFiles.end();
            return records;
        },
        [&](FileRecords<PublicPoem>&& file) {
            for (auto& poem : file.records) builder.addPoem(std::move(poem), file.anthology);
            builder.refuse(std::move(file.refused));
            fileDone();
        });
    converters.clear();
    builder.handOn(!ranks.empty() || builder.hasAnthologies(), take);
    return builder.take();
}

ChinesePoetryImport readChinesePoetry(const ChinesePoetrySources& sources, const ChinesePoetryOptions& options)
{
    std::vector<Poem> poems;
    ChinesePoetryImport result =
        readChinesePoetry(sources, options, [&poems](Poem&& poem) { poems.push_back(std::move(poem)); });
    result.collection.poems = std::move(poems);
    return result;
}

std::string describeImport(const ChinesePoetryImport& result)
{
    std::string text = std::to_string(result.poems) + " poems, " + std::to_string(result.collection.authors.size()) +
                       " authors, " + std::to_string(result.duplicates) + " duplicates skipped, " +
                       std::to_string(result.refused.size()) + " refused\n";
    for (const auto& line : result.refused) text += "refused: " + line + "\n";
    return text;
}

}  // namespace versolark::content
