/*
 * Imports the public poem collection into one ordered, numbered list with its authors. Workers
 * parse and convert whole files, and readFilesInOrder passes each file's records to a single
 * CollectionBuilder. Author files go through before poem files, because an author's row takes its
 * biography when the first poem by that name arrives. The builder skips repeats, sets the poems
 * aside in a PoemSpill and keeps the keys for ordering them. Once the files are done, handOn fixes
 * the order, reads the poems back one by one, gives them ids and passes them to the caller.
 */
#include "tools/content/ChinesePoetryReader.h"

#include <malloc.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "tools/content/ChildrensCanon.h"
#include "tools/content/ContentError.h"
#include "tools/content/JsonRecord.h"
#include "tools/content/ListOrder.h"
#include "tools/content/NestedWork.h"
#include "tools/content/OrderedFileWork.h"
#include "tools/content/PoemRanks.h"
#include "tools/content/PoemSpill.h"
#include "tools/content/PoemTitle.h"
#include "tools/content/PublicRecord.h"
#include "tools/content/SchoolSources.h"
#include "tools/content/ScriptConverter.h"

namespace versolark::content {
namespace {

// The collection's files are a few megabytes; a larger one is not one of them,
// and its parsed form, some ten times its size, would fill the memory.
constexpr std::uintmax_t kMaxFileBytes = 32u << 20;

// What a worker brings back from one file. The refusals travel with the records so that they are
// added to the result in file order too.
template <class Record>
struct FileRecords {
    std::vector<Record> records;
    std::vector<std::string> refused;
    // Filled for poem files only; author files leave it as constructed.
    SchoolSource school;
};

// Names a record for error lines by its place counted from 1 and the first of the three keys that
// holds a string: index 2 with the title 静夜思 gives poem 3 ("静夜思").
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
    // A failure to get the size is not reported here; loading goes ahead and deals with the file
    // itself.
    const auto size = std::filesystem::file_size(file, ec);
    if (!ec && size > kMaxFileBytes)
        throw ContentError(file.string() + ": larger than 32 MB, not a file of the collection");
    auto doc = loadJsonFile(file);
    const bool work = doc.is_object();
    // A file holding one object is a single work, flattened into the same array form as the
    // others. If that leaves nothing the file is refused, while a plain empty array is accepted as
    // a file with no records.
    if (work) doc = flattenWork(doc);
    if (!doc.is_array() || (work && doc.empty()))
        throw ContentError(file.string() + ": expected a JSON array of objects, or one work with verses");
    return doc;
}

// Poem authors and biography names go through the same conversion, which lets authorId find a
// biography by the poem's author. The pinyin is left as it was read.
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
    // Errors are caught at two levels. A ContentError from one record refuses that record and the
    // loop goes on; any other exception ends the file, but the records already read are kept.
    try {
        const auto doc = loadPublicFile(file);
        result.records.reserve(doc.size());
        for (std::size_t i = 0; i < doc.size(); ++i) {
            try {
                const JsonRecord json(doc[i], file.string(), recordLabel(kind, i, doc[i]));
                Record record = readRecord(json);
                // Runs before the conversion because the rank lookup needs author and title as the
                // file writes them.
                prepare(record);
                try {
                    simplify(converter, record);
                } catch (const ContentError& e) {
                    // Throws the converter's message again with the file and record in front; the
                    // catch below then lists it like any other refusal.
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

// What we wrote for a canon poem, where the collection's text is the one
// it was written for.
bool applyCanonTexts(const CanonTexts& texts, Poem& poem)
{
    std::string text;
    for (const auto& verse : texts.text) text += verse;
    // Returns before anything is changed, so a poem with another text keeps its own translation
    // and notes. Comparing what hanCharacters gives for both sides means the verses need not be
    // divided the same way.
    if (hanCharacters(text) != hanCharacters(poem.content)) return false;
    // The written translation and notes replace those of the collection, joined without a
    // separator, so each piece must bring its own line break if it needs one.
    poem.translation.clear();
    for (const auto& verse : texts.translation) poem.translation += verse;
    poem.notes.clear();
    for (const auto& note : texts.notes) poem.notes += note;
    return true;
}

// Builds the collection from the converted records, file by file in order,
// the poems set aside as they come with only what orders them kept here.
class CollectionBuilder {
public:
    // canon may be null. It is kept as a plain pointer, so it must outlive the builder.
    CollectionBuilder(const std::filesystem::path& spillFolder, const ChildrensCanon* canon)
        : spill_(spillFolder), canon_(canon), order_(canon)
    {
    }

    // The first biography of a name counts; a name written two ways in the
    // files may bring its biography only with the second.
    void addBiography(PublicAuthor&& author)
    {
        // try_emplace leaves its arguments unmoved when the name is already there, which is why
        // the biography can still be used on the next line.
        auto [it, added] = biographies_.try_emplace(std::move(author.name), std::move(author.biography));
        if (!added && it->second.empty()) it->second = std::move(author.biography);
    }

    // The `position`-th poem of a file of the schools' `school` standing.
    void addPoem(PublicPoem&& record, const SchoolSource& school, std::size_t position)
    {
        Poem poem;
        poem.title = std::move(record.title);
        poem.content = std::move(record.content);
        poem.contentPinyin = std::move(record.contentPinyin);
        // The id has to be set before repeatOf, which compares it.
        poem.authorId = authorId(record.author, record.dynasty);
        std::size_t index = repeatOf(poem);
        if (index != kNew) {
            ++result_.duplicates;
        } else {
            // The index from the spill identifies the poem from here on: in seen_, in order_ and
            // in the lists finish returns.
            index = spill_.append(poem);
            seen_.emplace(poemHash(poem), static_cast<std::uint32_t>(index));
            order_.add(index, poem, record.author, record.popularity);
        }
        // Done for repeats as well, with the index of the poem kept. A poem first read from an
        // ordinary file and met again in an anthology file thus still gets its place in the
        // anthology. Without an anthology, -1 is passed.
        if (school.standing > 0 || school.anthology)
            order_.carry(index, school.standing, school.anthology.value_or(-1), position);
    }

    // Hands the poems on with ids 1, 2, ... in the order of the list (see
    // ListOrder.h), the canon poems with what we wrote for them.
    void handOn(const std::function<void(Poem&&)>& take)
    {
        // Call this once, after the last addPoem: it gives up the keys that finding repeats and
        // ordering depend on.
        ListedPoems listed =
            order_.finish(spill_, [this](const std::string& name) { return authorIds_.contains(name); });
        // What ordered the poems is not needed while they are written; nor
        // is the memory of the files read, which goes back to the system.
        seen_ = {};
        order_ = ListOrder(canon_);
        ::malloc_trim(0);
        // Counts the poems listed, not those set aside; copies dropped for punctuation alone are
        // still in the spill but get no id.
        result_.poems = listed.order.size();
        result_.variants = listed.variants;
        result_.punctuationCopies = listed.punctuationCopies;
        result_.canonFound = listed.canonFound;
        result_.canonMissing = std::move(listed.canonMissing);
        for (std::size_t k = 0; k < listed.order.size(); ++k) {
            // k is the place in the list and listed.order[k] the spill index. With an order of 5,
            // 2 the poem at index 5 gets id 1 and the one at index 2 gets id 2. variant and canon
            // are looked up by the spill index, not by k.
            Poem poem = spill_.read(listed.order[k]);
            poem.id = static_cast<int>(k) + 1;
            poem.variant = listed.variant[listed.order[k]];
            if (const auto entry = listed.canon.find(listed.order[k]); entry != listed.canon.end())
                giveCanonTexts(entry->second, poem);
            // Each poem is handed over before the next is read back, so this loop holds one at a
            // time.
            take(std::move(poem));
        }
        biographies_ = {};
    }

    void refuse(std::vector<std::string>&& refused)
    {
        for (auto& line : refused) result_.refused.push_back(std::move(line));
    }

    // Repeats are not in this count, but copies that finish later drops are, so progress may show
    // more poems than the final result.
    std::size_t poemCount() const { return spill_.size(); }
    // Moves the result out, so it comes last, after handOn has filled in the counts.
    ChinesePoetryImport take() { return std::move(result_); }

private:
    // The largest value marks a new poem because 0 is a real index.
    static constexpr std::size_t kNew = static_cast<std::size_t>(-1);

    // An author's id is its position in the authors list plus 1, so the row of id n is authors[n -
    // 1]; removing or sorting rows would break every authorId already given. A name found only in
    // the author files gets no row.
    int authorId(const std::string& name, const std::string& dynasty)
    {
        if (name.empty()) return 0;
        auto& authors = result_.collection.authors;
        auto [it, added] = authorIds_.emplace(name, static_cast<int>(authors.size()) + 1);
        if (added) {
            // Looked up only when the row is made, so a biography added after the author's first
            // poem would not be seen.
            const auto bio = biographies_.find(name);
            authors.push_back({it->second, name, "", "", bio == biographies_.end() ? std::string() : bio->second});
        }
        Author& author = authors[it->second - 1];
        // The first dynasty that is not empty stays; later poems naming another do not change it.
        if (author.dynasty.empty()) author.dynasty = dynasty;
        return it->second;
    }

    void giveCanonTexts(std::size_t entry, Poem& poem)
    {
        const CanonEntry& e = canon_->entries()[entry];
        // A canon poem without written texts passes quietly. Only texts that exist but do not fit
        // the verses are reported.
        if (const CanonTexts* texts = canon_->texts(entry); texts && !applyCanonTexts(*texts, poem))
            result_.canonTextsLeft.push_back(e.label() + ": the collection's text is not the one translated");
        // The poem must have an author here, since id 0 has no row.
        Author& author = result_.collection.authors[static_cast<std::size_t>(poem.authorId) - 1];
        // A biography from the collection goes before the written life, which only fills an empty
        // one.
        if (const std::string* life = canon_->life(e.author); life && author.biography.empty())
            author.biography = *life;
    }

    // Must use the same fields that repeatOf compares, or equal poems could land under different
    // hashes and both be kept. The sum may wrap around, which is defined for std::size_t.
    static std::size_t poemHash(const Poem& poem)
    {
        return std::hash<std::string_view>{}(poem.title) * 31 + std::hash<std::string_view>{}(poem.content) * 7 +
               std::hash<int>{}(poem.authorId);
    }

    // The index of an earlier poem of the same title, author and verses, or kNew.
    std::size_t repeatOf(const Poem& poem) const
    {
        // An equal hash only makes a candidate. seen_ holds no text, so the earlier poem is read
        // back from the spill and compared in full; otherwise two different poems sharing a hash
        // would be taken for one.
        const auto [first, last] = seen_.equal_range(poemHash(poem));
        for (auto it = first; it != last; ++it) {
            const Poem earlier = spill_.read(it->second);
            if (earlier.authorId == poem.authorId && earlier.title == poem.title && earlier.content == poem.content)
                return it->second;
        }
        return kNew;
    }

    PoemSpill spill_;
    const ChildrensCanon* canon_;
    ListOrder order_;
    std::map<std::string, std::string> biographies_;
    std::unordered_map<std::string, int> authorIds_;
    std::unordered_multimap<std::size_t, std::uint32_t> seen_;  // hash of title, author, verses -> poem index
    ChinesePoetryImport result_;
};

}  // namespace

ChinesePoetryImport readChinesePoetry(const ChinesePoetrySources& sources, const ChinesePoetryOptions& options,
                                      const std::function<void(Poem&&)>& take)
{
    // One converter per worker: OpenCC converters are not shared across threads.
    const std::size_t files = std::max(sources.authorFiles.size(), sources.poemFiles.size());
    std::vector<std::unique_ptr<ScriptConverter>> converters;
    // At least one converter and no more than the longer file list can use: 8 workers with 2
    // author and 5 poem files give 5. The inner max keeps the upper bound at 1 when there are no
    // files, as std::clamp needs bounds in order.
    for (std::size_t w = 0; w < std::clamp<std::size_t>(options.workers, 1, std::max<std::size_t>(1, files)); ++w)
        converters.push_back(std::make_unique<ScriptConverter>(options.keepScript));

    CollectionBuilder builder(
        options.spillFolder.empty() ? std::filesystem::temp_directory_path() : options.spillFolder, options.canon);
    PoemRanks ranks;
    std::vector<std::string> refusedRanks;
    // The ranks must be complete before the first poem file, because workers look them up while
    // reading.
    ranks.read(sources.rankFiles, refusedRanks);
    builder.refuse(std::move(refusedRanks));
    // Rank files are not part of the file count, so progress reaches its end with the last poem
    // file.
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
            // A separate list for each call, since this lambda runs for several files at once.
            std::vector<std::string> refusedRanks;
            PoemRanks::FileRanks fileRanks = ranks.forFile(file, refusedRanks);
            auto records = readFile(file, "poem", *converters[worker], &readPublicPoem, [&fileRanks](PublicPoem& poem) {
                poem.popularity = fileRanks.next(poem.author, poem.title);
            });
            // Trouble with a file's ranks is listed ahead of its refused poems.
            records.refused.insert(records.refused.begin(), refusedRanks.begin(), refusedRanks.end());
            records.school = schoolSource(file);
            return records;
        },
        [&](FileRecords<PublicPoem>&& file) {
            // k counts the records that could be read, so a refused one leaves no gap in the
            // positions.
            for (std::size_t k = 0; k < file.records.size(); ++k)
                builder.addPoem(std::move(file.records[k]), file.school, k);
            builder.refuse(std::move(file.refused));
            fileDone();
        });
    // No file is left to read, so the converters are freed before the poems are written.
    converters.clear();
    builder.handOn(take);
    ChinesePoetryImport result = builder.take();
    // Stays 0 without a canon, which makes describeImport leave out the canon lines.
    if (options.canon) result.canonEntries = options.canon->entries().size();
    return result;
}

// Holds all poems in memory at once, in id order, unlike the overload that hands them on singly.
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
    // Uses the counter because collection.poems is empty when the poems were handed on.
    std::string text = std::to_string(result.poems) + " poems, " + std::to_string(result.collection.authors.size()) +
                       " authors, " + std::to_string(result.duplicates) + " duplicates skipped, " +
                       std::to_string(result.refused.size()) + " refused\n";
    text += std::to_string(result.variants) + " variants listed after the school text, " +
            std::to_string(result.punctuationCopies) + " copies differing in punctuation alone dropped\n";
    if (result.canonEntries > 0) {
        text += "canon: " + std::to_string(result.canonFound) + " of " + std::to_string(result.canonEntries) +
                " found first\n";
        for (const auto& line : result.canonMissing) text += "canon not found: " + line + "\n";
        for (const auto& line : result.canonTextsLeft) text += "canon texts not applied: " + line + "\n";
    }
    for (const auto& line : result.refused) text += "refused: " + line + "\n";
    return text;
}

}  // namespace versolark::content
