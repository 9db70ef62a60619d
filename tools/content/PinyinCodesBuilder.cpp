/*
 * Replaces the pinyin of poems by numbers of their characters' readings. prepare() finds where
 * each Han character's syllable lies, code() numbers the syllables through others() and
 * readingOf(), and write() stores the readings that the numbers point into. The numbers grow out
 * of the shared readings_, so code() must not run on two threads at once, and write() belongs
 * after the last code().
 */
#include "tools/content/PinyinCodesBuilder.h"

#include "tools/content/ContentError.h"

namespace versolark::content {
namespace {

// Past the last block of Han characters.
constexpr char32_t kCodeLimit = 0x32400;

std::optional<std::vector<PinyinCodesBuilder::Syllable>> syllablesOf(const std::string& text, const std::string& pinyin,
                                                                     poem_pinyin::Part part)
{
    const auto found = poem_pinyin::syllablesOf(text, pinyin, part);
    if (!found) return std::nullopt;
    std::vector<PinyinCodesBuilder::Syllable> syllables;
    syllables.reserve(found->size());
    for (const poem_pinyin::HanSyllable& s : *found) {
        if (s.character >= kCodeLimit) return std::nullopt;
        // Offsets instead of views stay right when the poem is moved and its string's bytes with
        // it. In "chuáng qián" the first syllable is at 0 with 7 bytes ("á" takes two), the second
        // at 8 with 5.
        syllables.push_back({s.character, static_cast<std::uint32_t>(s.syllable.data() - pinyin.data()),
                             static_cast<std::uint8_t>(s.syllable.size())});
    }
    return syllables;
}

void check(sqlite3* db, int code)
{
    if (code != SQLITE_OK && code != SQLITE_DONE)
        throw ContentError(std::string("pinyin readings: ") + sqlite3_errmsg(db));
}

}  // namespace

PinyinCodesBuilder::PoemSyllables PinyinCodesBuilder::prepare(const Poem& poem)
{
    return {syllablesOf(poem.title, poem.titlePinyin, poem_pinyin::Part::title),
            syllablesOf(poem.content, poem.contentPinyin, poem_pinyin::Part::content)};
}

// One list for each code point below the limit, 205824 in all, so a character is its own index; an
// empty list means a character not met yet.
PinyinCodesBuilder::PinyinCodesBuilder(const PinyinTables* tables) : tables_(tables), readings_(kCodeLimit) {}

// If the tables read a character "xíng" and a poem has "háng", the list starts as "xíng", "háng"
// is added and gets 1, and later poems with "háng" get 1 again. A number once given never changes,
// since readings are only added at the end.
std::optional<std::uint32_t> PinyinCodesBuilder::readingOf(char32_t character, std::string_view syllable)
{
    std::vector<std::string>& readings = readings_[character];
    if (readings.empty()) {
        const std::string_view usual = tables_ ? tables_->reading(character) : std::string_view();
        readings.emplace_back(usual.empty() || usual.size() > poem_pinyin::kMaxReadingBytes ? syllable : usual);
    }
    for (std::size_t i = 0; i < readings.size(); ++i)
        if (readings[i] == syllable) return static_cast<std::uint32_t>(i);
    // The list is full: others() gives up the whole part, whose pinyin then stays as text.
    if (readings.size() == poem_pinyin::kMaxReadings) return std::nullopt;
    readings.emplace_back(syllable);
    return static_cast<std::uint32_t>(readings.size() - 1);
}

std::optional<std::vector<poem_pinyin::OtherReading>> PinyinCodesBuilder::others(const std::string& pinyin,
                                                                                 const std::vector<Syllable>& syllables)
{
    std::vector<poem_pinyin::OtherReading> found;
    for (std::size_t i = 0; i < syllables.size(); ++i) {
        const Syllable& s = syllables[i];
        const std::optional<std::uint32_t> reading =
            readingOf(s.character, std::string_view(pinyin).substr(s.at, s.length));
        if (!reading) return std::nullopt;
        // Only syllables that differ from the first reading are noted: if just the third of five
        // has reading 1, the result is the one entry {2, 1}.
        if (*reading) found.push_back({static_cast<std::uint32_t>(i), *reading});
    }
    return found;
}

std::string PinyinCodesBuilder::code(Poem& poem, const PoemSyllables& syllables)
{
    std::optional<std::vector<poem_pinyin::OtherReading>> title, content;
    if (syllables.title) title = others(poem.titlePinyin, *syllables.title);
    if (syllables.content) content = others(poem.contentPinyin, *syllables.content);
    // Emptied only now, because others() cuts the syllables out of this string.
    if (title) poem.titlePinyin.clear();
    if (content) poem.contentPinyin.clear();
    // A null part was not coded, while an empty list is a coded part whose characters all have
    // their first reading.
    return poem_pinyin::codesOf(title ? &*title : nullptr, content ? &*content : nullptr);
}

void PinyinCodesBuilder::write(sqlite3* db) const
{
    std::vector<std::pair<char32_t, std::string>> readings;
    for (char32_t c = 0; c < readings_.size(); ++c) {
        if (readings_[c].empty()) continue;
        std::string joined;
        // A reading's place in the joined text is its number in the codes, so the order must stay
        // as it is.
        for (const std::string& reading : readings_[c]) {
            if (!joined.empty()) joined += ' ';
            joined += reading;
        }
        readings.emplace_back(c, std::move(joined));
    }
    check(db, sqlite3_exec(db, poem_pinyin::readingsTableSql().c_str(), nullptr, nullptr, nullptr));
    sqlite3_stmt* insert = nullptr;
    check(db,
          sqlite3_prepare_v2(db, (std::string("INSERT INTO ") + poem_pinyin::kReadingsTable + " VALUES (?, ?)").c_str(),
                             -1, &insert, nullptr));
    for (const auto& [block, blob] : poem_pinyin::readingsRows(readings)) {
        sqlite3_bind_int64(insert, 1, block);
        sqlite3_bind_blob(insert, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_STATIC);
        const int stepped = sqlite3_step(insert);
        sqlite3_reset(insert);
        if (stepped != SQLITE_DONE) {
            sqlite3_finalize(insert);
            check(db, stepped);
        }
    }
    sqlite3_finalize(insert);
}

}  // namespace versolark::content
