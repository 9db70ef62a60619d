/*
 * Generates made-up poem and author files from one pseudo-random sequence and counts what it
 * writes. writeSyntheticChinesePoetry runs writeShi twice and writeCi once. Each draws its author
 * names first, writes the author file and then makes poems that pick from those names. Writer
 * splits the poems into files and holds one file's records at a time, so memory does not grow with
 * the number of poems. As the three runs share the sequence, a change in the number or order of
 * draws alters everything generated after it.
 */
#include "tools/content/SyntheticChinesePoetry.h"

#include <array>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "tools/content/ContentError.h"
#include "tools/content/SyntheticSequence.h"

namespace versolark::content {
namespace {

using nlohmann::json;

constexpr std::size_t kRecordsPerFile = 1000;

// Mostly characters whose simplified form differs, so that the conversion has
// work on nearly every character, as on the real Tang and Song files.
constexpr std::array<std::string_view, 48> kCharacters{
    "風", "雲", "紅", "歸", "來", "鄉", "長", "遠", "飛", "鳥", "聲", "東", "門", "樓", "舊", "憶",
    "夢", "開", "無", "書", "馬", "龍", "離", "難", "滿", "陽", "聞", "葉", "濤", "灣", "燈", "車",
    "萬", "覺", "間", "閑", "貴", "園", "樹", "橋", "春", "花", "月", "山", "水", "江", "天", "人",
};

// length counts characters, not bytes: each table entry is one character of three UTF-8 bytes, so
// a length of 5 gives 15 bytes.
std::string phrase(SyntheticSequence& seq, std::size_t length)
{
    std::string text;
    for (std::size_t i = 0; i < length; ++i) text += kCharacters[seq.next(kCharacters.size())];
    return text;
}

json shiVerses(SyntheticSequence& seq)
{
    // Quatrains and regulated verse mostly, now and then a long old-style poem.
    const std::size_t roll = seq.next(10);
    // Rolls 0 to 3 give 2 couplets, 4 to 7 give 4, and 8 or 9 give 6 to 20.
    const std::size_t couplets = roll < 4 ? 2 : roll < 8 ? 4 : 6 + seq.next(15);
    const std::size_t length = seq.next(2) ? 7 : 5;
    json verses = json::array();
    for (std::size_t c = 0; c < couplets; ++c)
        verses.push_back(phrase(seq, length) + "，" + phrase(seq, length) + "。");
    return verses;
}

json ciVerses(SyntheticSequence& seq)
{
    json verses = json::array();
    // The number of stanzas, 2 to 6, is drawn once in the loop's initializer; in the condition it
    // would be drawn anew on each pass.
    for (std::size_t stanza = 0, stanzas = 2 + seq.next(5); stanza < stanzas; ++stanza) {
        std::string line;
        // Two or three phrases of 3 to 7 characters; only the last ends in a full stop.
        for (std::size_t p = 0, phrases = 2 + seq.next(2); p < phrases; ++p)
            line += phrase(seq, 3 + seq.next(5)) + (p + 1 == phrases ? "。" : "，");
        verses.push_back(line);
    }
    return verses;
}

std::string biography(SyntheticSequence& seq, const std::string& name)
{
    return name + "，字" + phrase(seq, 2) + "，" + phrase(seq, 2) + "人。" + phrase(seq, 30 + seq.next(150)) + "。";
}

void writeFile(const std::filesystem::path& file, const json& records)
{
    std::ofstream out(file, std::ios::binary);
    out << records.dump(2);
    // Flushing here brings out errors of buffered writes, which the destructor would swallow. A
    // failed open shows here too, as the stream stays in its failed state.
    if (!out.flush()) throw ContentError(file.string() + ": cannot be written");
}

std::vector<std::string> authorNames(SyntheticSequence& seq, std::size_t count)
{
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) names.push_back(phrase(seq, 2 + seq.next(2)));
    return names;
}

// Counts files into the caller's struct through a reference, so that struct must outlive the
// writer.
class Writer {
public:
    Writer(std::filesystem::path folder, SyntheticChinesePoetryFiles& files) : folder_(std::move(folder)), files_(files)
    {
    }

    // Writes `count` records made by `make(index)` in files of 1000 named
    // "<prefix>.<first index>.json".
    template <class Make>
    void poems(const std::string& prefix, std::size_t count, Make make)
    {
        // A count of 2500 gives files numbered 0, 1000 and 2000, the last with 500 records; a
        // count of 0 gives none.
        for (std::size_t first = 0; first < count; first += kRecordsPerFile) {
            json records = json::array();
            for (std::size_t i = first; i < std::min(count, first + kRecordsPerFile); ++i) records.push_back(make(i));
            writeFile(folder_ / (prefix + "." + std::to_string(first) + ".json"), records);
            ++files_.poemFiles;
        }
    }

    void authors(const std::string& name, const json& records)
    {
        writeFile(folder_ / name, records);
        ++files_.authorFiles;
    }

private:
    std::filesystem::path folder_;
    SyntheticChinesePoetryFiles& files_;
};

json shiAuthors(SyntheticSequence& seq, const std::vector<std::string>& names)
{
    json records = json::array();
    for (std::size_t i = 0; i < names.size(); ++i)
        records.push_back({{"name", names[i]}, {"desc", biography(seq, names[i])}, {"id", std::to_string(i + 1)}});
    return records;
}

// Shi of one dynasty; every 1000th record from the second file on repeats the
// record 1000 before it.
void writeShi(Writer& writer, SyntheticSequence& seq, const std::string& dynasty, std::size_t count,
              SyntheticChinesePoetryFiles& files)
{
    // The added 1 keeps the list from being empty for small counts; drawing from an empty list
    // would divide by zero in next.
    const auto names = authorNames(seq, count / 25 + 1);
    writer.authors("authors." + dynasty + ".json", shiAuthors(seq, names));
    std::vector<json> previousFile(kRecordsPerFile);
    writer.poems("poet." + dynasty, count, [&](std::size_t i) {
        // One slot per position in a file, so before it is overwritten the slot holds the record
        // made 1000 earlier.
        json& slot = previousFile[i % kRecordsPerFile];
        // Record 1500 returns slot 500 as record 500 left it, id included. The slot is not
        // refilled, so record 2500 is the same poem again: 2600 records hold 2 repeats. No numbers
        // are drawn for a repeat.
        if (i >= kRecordsPerFile && i % kRecordsPerFile == 500) {
            ++files.repeats;
            return slot;
        }
        slot = {{"author", names[seq.next(names.size())]},
                {"paragraphs", shiVerses(seq)},
                {"title", phrase(seq, 2 + seq.next(4))},
                {"id", dynasty + "-" + std::to_string(i)}};
        return slot;
    });
}

void writeCi(Writer& writer, SyntheticSequence& seq, std::size_t count)
{
    const auto names = authorNames(seq, count / 15 + 1);
    json authors = json::array();
    for (const auto& name : names)
        authors.push_back(
            {{"name", name}, {"description", biography(seq, name)}, {"short_description", name + "，宋代詞人。"}});
    writer.authors("author.song.json", authors);
    writer.poems("ci.song", count, [&](std::size_t) {
        return json{{"author", names[seq.next(names.size())]},
                    {"paragraphs", ciVerses(seq)},
                    {"rhythmic", phrase(seq, 3) + "·" + phrase(seq, 2)}};
    });
}

}  // namespace

SyntheticChinesePoetryFiles writeSyntheticChinesePoetry(const std::filesystem::path& folder,
                                                        const SyntheticChinesePoetryCounts& counts)
{
    std::filesystem::create_directories(folder);
    SyntheticChinesePoetryFiles files;
    Writer writer(folder, files);
    SyntheticSequence seq(20260101);
    // Song takes the remainder, so rounding loses no poem: 312000 gives 56160 Tang and 255840
    // Song.
    const std::size_t tang = counts.shi * 18 / 100;
    writeShi(writer, seq, "tang", tang, files);
    writeShi(writer, seq, "song", counts.shi - tang, files);
    writeCi(writer, seq, counts.ci);
    return files;
}

}  // namespace versolark::content
