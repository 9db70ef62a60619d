/*
 * Keeps a poem's pinyin as codes that name just the Han characters not read by their first
 * reading, and rebuilds it from the text and a table of readings. For writing, syllablesOf splits
 * a pinyin and proves that it can be rebuilt, codesOf packs the chosen readings and readingsRows
 * the table. For reading, Reader scans the poems, codedPart finds a part's codes, and the render
 * asks OtherReadings which reading a character has and Readings for its syllable. Reader reuses
 * its buffers from row to row, so the views in a poem last only for its visit.
 */
#include "data/PoemPinyin.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>

#include "data/HanText.h"
#include "data/PinyinSearchIndex.h"
#include "data/Varint.h"

namespace poem_pinyin {
namespace {

constexpr unsigned char kTitleCoded = 1, kContentCoded = 2;

bool isMarkByte(char c)
{
    return c == ',' || c == '.' || c == '?' || c == '!' || c == ';' || c == ':';
}

// Renders the pinyin of `text` into `out`: `syllableAt(i, c)` gives the
// syllable of its i-th Han character c, none when it has none (the render
// then fails). Stops once `out` passes `maxBytes`.
template <class SyllableAt>
bool renderInto(std::string_view text, Part part, SyllableAt&& syllableAt, std::string& out, std::size_t maxBytes)
{
    bool lineEmpty = true;
    std::uint32_t han = 0;
    // The size is checked between characters, so a render cut short gives true with `out` longer
    // than `maxBytes`; callers tell it from a full one by that size.
    for (std::size_t at = 0; at < text.size() && out.size() <= maxBytes;) {
        const han_text::DecodedChar c = han_text::decodeAt(text, at);
        at += c.length;
        if (han_text::isHan(c.code)) {
            const std::optional<std::string_view> syllable = syllableAt(han++, c.code);
            if (!syllable) return false;
            if (!lineEmpty) out += ' ';
            out += *syllable;
            lineEmpty = false;
        } else if (c.code == '#' && part == Part::content) {
            out += '#';
            lineEmpty = true;
        } else if (const char mark = han_text::asciiMark(c.code); mark && !lineEmpty) {
            out += mark;
        }
    }
    return true;
}

// Reads the codes of a poem: whatever a damaged blob says, every read moves
// forward or fails, and nothing is allocated by what it claims.
class Cursor {
public:
    explicit Cursor(std::string_view bytes = {}) : at_(bytes.data()), end_(bytes.data() + bytes.size()) {}

    bool atEnd() const { return at_ == end_; }

    // At most five bytes, a number of 32 bits.
    bool varint(std::uint32_t& value)
    {
        std::uint64_t read = 0;
        if (!varint::read(at_, end_, read, 5) || read > 0xffffffffu) return false;
        value = static_cast<std::uint32_t>(read);
        return true;
    }

private:
    const char* at_;
    const char* end_;
};

// The other readings of one part as the render meets its Han characters:
// `count` of them for the title, up to the blob's end for the text.
class OtherReadings {
public:
    // The first other reading is read at once, so `cursor` must already stand past the title's
    // count, and it must outlive this object, which moves it.
    OtherReadings(Cursor& cursor, std::optional<std::uint32_t> count) : cursor_(cursor), left_(count) { advance(0); }

    // The reading of the Han character at `position` (0: its first); none
    // when the codes are damaged.
    std::optional<std::uint32_t> readingAt(std::uint32_t position)
    {
        // Positions must be asked for in ascending order, none skipped: the waiting reading is
        // given at its exact place, and 0, the first reading, everywhere before it.
        if (damaged_) return std::nullopt;
        if (!pending_ || next_ != position) return 0;
        const std::uint32_t reading = nextReading_;
        advance(static_cast<std::uint64_t>(position) + 1);
        if (damaged_) return std::nullopt;
        return reading;
    }

    // Every other reading not yet met, handed to `each(place, reading)`;
    // false when the codes are damaged or `each` says so.
    template <class Each>
    bool forEach(Each&& each)
    {
        while (!damaged_ && pending_) {
            if (!each(next_, nextReading_)) return false;
            advance(next_ + 1);
        }
        return !damaged_;
    }

    // Passes the rest of the title's readings (a render cut short leaves
    // some), so that the text's begin after them; false when the codes are
    // damaged or some were left for Han characters the text does not have.
    bool finish(bool cutShort)
    {
        // Taken before the loop empties the rest: after a full render, a reading still waiting
        // names a place beyond the last Han character.
        const bool left = pending_;
        while (!damaged_ && pending_) advance(0);
        return !damaged_ && (cutShort || !left);
    }

private:
    // Reads the next pair, a gap and a reading, each a varint. With `from` 3 a gap of 2 gives
    // place 5, and a stored 0 means reading 1, since a first reading is not stored.
    void advance(std::uint64_t from)
    {
        pending_ = false;
        // A title stops at its count, since the text's readings may follow it; the text stops at
        // the end of the blob.
        if (left_ ? *left_ == 0 : cursor_.atEnd()) return;
        if (left_) --*left_;
        std::uint32_t gap = 0, reading = 0;
        // The largest number is refused because adding one to it would wrap to 0.
        if (!cursor_.varint(gap) || !cursor_.varint(reading) || reading == 0xffffffffu) {
            damaged_ = true;
            return;
        }
        next_ = from + gap;
        nextReading_ = reading + 1;
        pending_ = true;
    }

    Cursor& cursor_;
    std::optional<std::uint32_t> left_;
    std::uint64_t next_ = 0;
    std::uint32_t nextReading_ = 0;
    bool pending_ = false, damaged_ = false;
};

unsigned char codedParts(std::string_view codes)
{
    if (codes.empty()) return 0;
    const auto parts = static_cast<unsigned char>(codes.front());
    return parts >= 1 && parts <= 3 ? parts : 0xff;
}

enum class Coded { no, yes, damaged };

// Whether the part has codes; when it has, `cursor` stands at its other
// readings and `count` is the title's count of them.
Coded codedPart(std::string_view codes, Part part, Cursor& cursor, std::optional<std::uint32_t>& count)
{
    const unsigned char parts = codedParts(codes);
    if (parts == 0) return Coded::no;
    if (parts == 0xff) return Coded::damaged;
    cursor = Cursor(codes.substr(1));
    std::uint32_t titleCount = 0;
    if ((parts & kTitleCoded) && !cursor.varint(titleCount)) return Coded::damaged;
    if (part == Part::title) {
        count = titleCount;
        return parts & kTitleCoded ? Coded::yes : Coded::no;
    }
    // The text's readings begin where the title's end, and only walking the title's pairs finds
    // that place; `true` because no title is at hand to compare them with.
    if ((parts & kTitleCoded) && !OtherReadings(cursor, titleCount).finish(true)) return Coded::damaged;
    count = std::nullopt;
    if (parts & kContentCoded) return Coded::yes;
    return cursor.atEnd() ? Coded::no : Coded::damaged;
}

// Little-endian, whatever the machine: the bytes 2c 01 00 00 give 300. The caller must make sure
// that four bytes stand at `at`.
std::uint32_t u32At(std::string_view bytes, std::size_t at)
{
    std::uint32_t value = 0;
    for (std::size_t i = 4; i-- > 0;) value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    return value;
}

void appendU32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
}

// The reading at place `reading` of a character's readings; none when the
// text is not readings (empty ones, too many, too long, a verse mark).
std::optional<std::string_view> readingIn(std::string_view readings, std::uint32_t reading)
{
    if (readings.empty() || readings.size() > kMaxReadings * (kMaxReadingBytes + 1)) return std::nullopt;
    std::optional<std::string_view> found;
    std::size_t count = 0;
    // The bound includes the size itself, so a trailing blank leaves an empty last piece and is
    // refused.
    for (std::size_t start = 0; start <= readings.size(); ++count) {
        const std::size_t end = std::min(readings.find(' ', start), readings.size());
        const std::string_view piece = readings.substr(start, end - start);
        if (piece.empty() || piece.size() > kMaxReadingBytes || piece.find('#') != std::string_view::npos ||
            count == kMaxReadings)
            return std::nullopt;
        // The walk goes on after the find, so a reading is given only when the whole entry is
        // sound.
        if (count == reading) found = piece;
        start = end + 1;
    }
    return found;
}

long long integerOf(std::string_view bytes)
{
    long long value = 0;
    std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    return value;
}

}  // namespace

std::string readingsTableSql()
{
    return std::string("CREATE TABLE ") + kReadingsTable + " (block INTEGER PRIMARY KEY, readings BLOB NOT NULL)";
}

// Packs readings into one row per 256 code points: the count, then for each character its code
// point and the end of its readings, then all readings end to end. The input must be ascending, or
// a block could come out twice. Two characters with 4 and 9 bytes of readings get the ends 4 and
// 13, and the readings begin at byte 4 + 2 * 8 = 20.
std::vector<std::pair<long long, std::string>> readingsRows(
    const std::vector<std::pair<char32_t, std::string>>& readings)
{
    std::vector<std::pair<long long, std::string>> rows;
    for (std::size_t first = 0; first < readings.size();) {
        const long long block = readings[first].first >> 8;
        std::size_t end = first;
        while (end < readings.size() && (readings[end].first >> 8) == block) ++end;
        std::string blob, text;
        appendU32(blob, static_cast<std::uint32_t>(end - first));
        for (std::size_t i = first; i < end; ++i) {
            text += readings[i].second;
            appendU32(blob, static_cast<std::uint32_t>(readings[i].first));
            appendU32(blob, static_cast<std::uint32_t>(text.size()));
        }
        rows.emplace_back(block, blob + text);
        first = end;
    }
    return rows;
}

// Cuts the pinyin into one piece per syllable and accepts them only if rendering them over the
// text gives the very same bytes back. The cutting can therefore be lenient about blanks and lone
// marks: whatever it loses makes the comparison fail. The syllables are views into `pinyin`.
std::optional<std::vector<HanSyllable>> syllablesOf(std::string_view text, std::string_view pinyin, Part part)
{
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0; start <= pinyin.size();) {
        std::size_t end = start;
        while (end < pinyin.size() && pinyin[end] != ' ' && !(part == Part::content && pinyin[end] == '#')) ++end;
        std::string_view piece = pinyin.substr(start, end - start);
        while (!piece.empty() && isMarkByte(piece.back())) piece.remove_suffix(1);
        if (piece.size() > kMaxReadingBytes || piece.find('#') != std::string_view::npos) return std::nullopt;
        if (!piece.empty()) pieces.push_back(piece);
        start = end + 1;
    }
    std::vector<HanSyllable> syllables;
    syllables.reserve(pieces.size());
    std::string rendered;
    rendered.reserve(pinyin.size());
    const bool rendersBack = pieces.size() <= kMaxCodedChars &&
                             renderInto(
                                 text, part,
                                 [&](std::uint32_t i, char32_t c) -> std::optional<std::string_view> {
                                     if (i >= pieces.size()) return std::nullopt;
                                     syllables.push_back({c, pieces[i]});
                                     return pieces[i];
                                 },
                                 rendered, pinyin.size()) &&
                             syllables.size() == pieces.size() && rendered == pinyin;
    if (!rendersBack) return std::nullopt;
    return syllables;
}

// A null list means the part has no codes, an empty one that it is coded and every character takes
// its first reading. Positions must ascend and readings be at least 1, or the subtractions wrap. A
// title with reading 1 at place 2 and reading 3 at place 5 becomes 1 (the flags), 2 (the count), 2
// and 0, then 5 - 3 = 2 and 3 - 1 = 2.
std::string codesOf(const std::vector<OtherReading>* title, const std::vector<OtherReading>* content)
{
    if (!title && !content) return {};
    std::string codes(1, static_cast<char>((title ? kTitleCoded : 0) | (content ? kContentCoded : 0)));
    const auto append = [&](const std::vector<OtherReading>& others) {
        std::uint32_t from = 0;
        for (const OtherReading& other : others) {
            varint::append(codes, other.position - from);
            varint::append(codes, other.reading - 1);
            from = other.position + 1;
        }
    };
    if (title) {
        varint::append(codes, static_cast<std::uint32_t>(title->size()));
        append(*title);
    }
    if (content) append(*content);
    return codes;
}

// The views given to `visit` point into SQLite's own memory and end with the next step, so a
// visitor must copy what it keeps. False means that the statement could not be prepared, and then
// no row was visited.
Scan scanOn(sqlite3* db)
{
    return [db](const std::string& sql, const std::function<void(Values)>& visit) {
        sqlite3_stmt* statement = nullptr;
        if (!db || sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK || !statement) {
            sqlite3_finalize(statement);
            return false;
        }
        std::vector<std::string_view> values(static_cast<std::size_t>(sqlite3_column_count(statement)));
        while (sqlite3_step(statement) == SQLITE_ROW) {
            for (std::size_t i = 0; i < values.size(); ++i) {
                // An integer column goes through the blob call too, which gives its decimal
                // digits; integerOf reads them back.
                const int column = static_cast<int>(i);
                // Text in UTF-8 whatever the database's encoding, a blob as it is.
                const auto* data = sqlite3_column_type(statement, column) == SQLITE_TEXT
                                       ? reinterpret_cast<const char*>(sqlite3_column_text(statement, column))
                                       : static_cast<const char*>(sqlite3_column_blob(statement, column));
                // The size is asked for after the text, since fetching the text may convert it and
                // change its length.
                values[i] =
                    data ? std::string_view(data, static_cast<std::size_t>(sqlite3_column_bytes(statement, column)))
                         : std::string_view();
            }
            visit(values);
        }
        sqlite3_finalize(statement);
        return true;
    };
}

// Uses the caller's Readings when given, so that readers can share loaded blocks, else its own.
// Readings looks blocks up through the scan handed over here until the destructor puts the earlier
// one back.
Reader::Reader(Scan scan, Readings* readings, std::size_t maxPinyinBytes)
    : scan_(std::move(scan)), readings_(readings ? *readings : own_), maxPinyinBytes_(maxPinyinBytes)
{
    scanBefore_ = readings_.use(&scan_);
}

Reader::~Reader()
{
    readings_.use(scanBefore_);
}

void Readings::clear()
{
    blockAt_.clear();
    blocks_.clear();
    heldBytes_ = 0;
    text_ = {};
}

// Copies a block's row and checks its frame, not yet the readings. Every character must belong to
// the block `number`, but bounds that do not fit spoil only their own entry.
std::optional<Readings::Block> Readings::parsed(std::string_view blob, long long number)
{
    if (blob.size() < 4) return std::nullopt;
    const std::uint32_t count = u32At(blob, 0);
    if (count > 256 || count > (blob.size() - 4) / 8) return std::nullopt;
    Block block{std::string(blob), std::vector<std::uint32_t>(256, 0), std::vector<Entry>(count)};
    const std::size_t text = 4 + 8 * std::size_t{count};
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t character = u32At(blob, 4 + 8 * std::size_t{i});
        if ((character >> 8) != static_cast<unsigned long long>(number)) return std::nullopt;
        // One more than the index, so that 0 can stand for a character without an entry.
        block.slots[character & 0xff] = i + 1;
        Entry& entry = block.entries[i];
        const std::size_t begin = i == 0 ? 0 : u32At(blob, 4 + 8 * std::size_t{i - 1} + 4);
        const std::size_t end = u32At(blob, 4 + 8 * std::size_t{i} + 4);
        if (begin > end || end > blob.size() - text)
            entry.state = 2;
        else
            entry = {static_cast<std::uint32_t>(text + begin), static_cast<std::uint32_t>(text + end), 0, 0, false, {}};
    }
    return block;
}

void Readings::take(std::size_t number, std::string_view blob)
{
    // blockAt_ holds -1 for a block not asked for, -2 for one asked for and not held, else its
    // place in blocks_. Requiring -2 takes a block once and only on request; a row refused here,
    // also for the size limit, stays at -2, and its characters have no reading until clear.
    if (number >= blockAt_.size() || blockAt_[number] != -2 || heldBytes_ + blob.size() > kMaxReadingsBytes) return;
    std::optional<Block> read = parsed(blob, static_cast<long long>(number));
    if (!read) return;
    heldBytes_ += blob.size();
    blockAt_[number] = static_cast<std::int32_t>(blocks_.size());
    blocks_.push_back(std::move(*read));
}

// Loads all blocks that the Han characters of `text` still need with a single query, instead of
// one query per block met.
void Readings::need(std::string_view text)
{
    std::string wanted;
    for (std::size_t at = 0; at < text.size();) {
        const han_text::DecodedChar c = han_text::decodeAt(text, at);
        at += c.length;
        if (!han_text::isHan(c.code)) continue;
        const std::size_t number = c.code >> 8;
        if (number >= blockAt_.size()) blockAt_.resize(number + 1, -1);
        if (blockAt_[number] != -1) continue;
        // Marked before the query: the number enters the list once, and a block the table lacks is
        // not asked for again.
        blockAt_[number] = -2;
        wanted += (wanted.empty() ? "" : ", ") + std::to_string(number);
    }
    if (wanted.empty() || !scan_) return;
    (*scan_)(std::string("select block, readings from ") + kReadingsTable + " where block in (" + wanted + ")",
             [&](Values values) {
                 const long long number = values.size() == 2 ? integerOf(values[0]) : -1;
                 // The number comes from the database, so it is bounded by the last block,
                 // 0x10ffff >> 8 = 4351, before it becomes an index.
                 if (number >= 0 && number <= 0x10ffff >> 8) take(static_cast<std::size_t>(number), values[1]);
             });
}

Readings::Block* Readings::block(std::size_t number)
{
    if (number >= blockAt_.size()) blockAt_.resize(number + 1, -1);
    // The first miss loads the blocks of the whole current text; a character outside that text
    // falls through to a query of its own.
    if (blockAt_[number] == -1) need(text_);
    if (blockAt_[number] == -1 && scan_) {
        blockAt_[number] = -2;
        (*scan_)(
            std::string("select block, readings from ") + kReadingsTable + " where block = " + std::to_string(number),
            [&](Values values) {
                if (values.size() == 2) take(number, values[1]);
            });
    }
    return blockAt_[number] < 0 ? nullptr : &blocks_[static_cast<std::size_t>(blockAt_[number])];
}

Readings::Entry* Readings::entryOf(char32_t character, Block*& found)
{
    if (character > 0x10ffff) return nullptr;
    found = block(character >> 8);
    if (!found) return nullptr;
    const std::uint32_t slot = found->slots[character & 0xff];
    if (!slot) return nullptr;
    Entry& entry = found->entries[slot - 1];
    // Readings are checked at first use and the outcome kept: state 1 is sound, 2 is not. Asking
    // for reading 0 makes readingIn test the entire entry.
    if (entry.state == 0) {
        const std::optional<std::string_view> first =
            readingIn(std::string_view(found->blob).substr(entry.begin, entry.end - entry.begin), 0);
        entry.state = first ? 1 : 2;
        if (first) entry.firstEnd = entry.begin + static_cast<std::uint32_t>(first->size());
    }
    return entry.state == 1 ? &entry : nullptr;
}

// The result is a view into the held block. Reading 0 is cut out by the end that entryOf
// remembered; for another the blanks are counted, so reading 2 of "a b c" moves `start` from 0 to
// 2 to 4.
std::optional<std::string_view> Readings::of(char32_t character, std::uint32_t reading)
{
    Block* found = nullptr;
    const Entry* entry = reading < kMaxReadings ? entryOf(character, found) : nullptr;
    if (!entry) return std::nullopt;
    const std::string_view blob = found->blob;
    if (reading == 0) return blob.substr(entry->begin, entry->firstEnd - entry->begin);
    // A sound entry: its readings are non-empty pieces between single blanks.
    const std::string_view readings = blob.substr(entry->begin, entry->end - entry->begin);
    std::size_t start = 0;
    for (std::uint32_t i = 0; i < reading; ++i) {
        start = readings.find(' ', start);
        if (start == std::string_view::npos) return std::nullopt;
        ++start;
    }
    return readings.substr(start, std::min(readings.find(' ', start), readings.size()) - start);
}

// Gives the search code of a reading by the same packing as the walk in the search index, so both
// must change together. The result for a first reading is kept in its entry; others are worked out
// at each call.
std::optional<Readings::Syllable> Readings::syllableOf(char32_t character, std::uint32_t reading)
{
    const auto read = [](std::string_view text) {
        Syllable syllable;
        std::size_t letters = 0;
        std::uint32_t key = 0;
        for (std::size_t i = 0; i < text.size();) {
            syllable.punctuation |= isMarkByte(text[i]);
            char letter = 0;
            i += pinyin_search_index::plainAt(text, i, letter);
            if (!letter) continue;
            // Six letters in base 27 stay below 27^6 = 387420489 and fit 32 bits; further letters
            // are only counted, which makes the code 0.
            if (++letters <= 6) key = key * 27 + static_cast<std::uint32_t>(letter - 'a' + 1);
        }
        for (std::size_t pad = letters; pad < 6; ++pad) key *= 27;
        syllable.letters = letters > 0;
        syllable.code = letters > 0 && letters <= 6 ? pinyin_search_index::packedCode(key) : 0;
        return syllable;
    };
    if (reading == 0) {
        Block* found = nullptr;
        Entry* entry = entryOf(character, found);
        if (!entry) return std::nullopt;
        if (!entry->firstKnown) {
            entry->first = read(std::string_view(found->blob).substr(entry->begin, entry->firstEnd - entry->begin));
            entry->firstKnown = true;
        }
        return entry->first;
    }
    const std::optional<std::string_view> text = of(character, reading);
    if (!text) return std::nullopt;
    return read(*text);
}

// Checks the whole table straight from the rows, leaving the loaded blocks alone. Beyond what a
// lookup demands, the characters must strictly ascend, which also rules out one listed twice.
bool Readings::sound()
{
    bool sound = true;
    if (!scan_) return sound;
    (*scan_)(std::string("select block, readings from ") + kReadingsTable, [&](Values values) {
        const std::optional<Block> read = values.size() == 2 ? parsed(values[1], integerOf(values[0])) : std::nullopt;
        sound = sound && read;
        for (std::size_t i = 0; sound && i < read->entries.size(); ++i) {
            const Entry& entry = read->entries[i];
            const bool ordered = i == 0 || u32At(read->blob, 4 + 8 * i) > u32At(read->blob, 4 + 8 * (i - 1));
            sound = ordered && entry.state == 0 &&
                    readingIn(std::string_view(read->blob).substr(entry.begin, entry.end - entry.begin), 0);
        }
    });
    return sound;
}

bool Reader::each(const std::string& condition, const std::function<void(const PoemPinyin&)>& visit, Parts parts)
{
    return eachRow(condition, visit, parts, true);
}

// Leaves coded parts unrendered, with the pinyin of their columns; the visitor can ask pinyin or
// walkCodes for the poems it needs.
bool Reader::eachUnrendered(const std::string& condition, const std::function<void(const PoemPinyin&)>& visit,
                            Parts parts)
{
    return eachRow(condition, visit, parts, false);
}

bool Reader::eachRow(const std::string& condition, const std::function<void(const PoemPinyin&)>& visit, Parts parts,
                     bool render)
{
    parts_ = parts;
    render_ = render;
    const auto take = [&](Values values) {
        // read takes the values by place, so both queries below must give six columns in this
        // order: id, title, its pinyin, content, its pinyin, codes. A part not asked for becomes
        // empty literals to keep the places.
        if (values.size() == 6) visit(read(values));
    };
    const std::string columns = std::string("select s.id, ") +
                                (parts & kTitle ? "s.d_title, s.d_title_py, " : "'', '', ") +
                                (parts & kContent ? "s.d_content, s.d_content_py, " : "'', '', ");
    const std::string from = " from t_shici s where " + condition;
    // On a database without the codes column the first query cannot be prepared and visits no row;
    // the second puts null there, so every poem counts as uncoded.
    return scan_(columns + "s." + kCodesColumn + from, take) || scan_(columns + "null" + from, take);
}

bool Reader::codesSound()
{
    bool sound = readings_.sound();
    scan_(std::string("select ") + kCodesColumn + " from t_shici where length(" + kCodesColumn + ") > 0",
          [&](Values values) {
              if (!sound || values.size() != 1) return;
              std::optional<std::uint32_t> count;
              for (const Part part : {Part::title, Part::content}) {
                  Cursor cursor;
                  const Coded coded = codedPart(values[0], part, cursor, count);
                  sound = sound && coded != Coded::damaged;
                  if (coded != Coded::yes || !sound) continue;
                  sound = OtherReadings(cursor, count).forEach([](std::uint64_t place, std::uint32_t reading) {
                      return place < kMaxCodedChars && reading < kMaxReadings;
                  });
              }
          });
    return sound;
}

namespace {

// The text of the characters looked up while it lives.
template <class Readings>
class Within {
public:
    Within(Readings& readings, std::string_view text) : readings_(readings) { readings_.within(text); }
    ~Within() { readings_.within({}); }
    Within(const Within&) = delete;
    Within& operator=(const Within&) = delete;

private:
    Readings& readings_;
};

// Renders a coded part from its other readings.
template <class Readings>
bool renderCoded(std::string_view text, Part part, Cursor& cursor, std::optional<std::uint32_t> count,
                 Readings& readings, std::string& out, std::size_t maxBytes)
{
    const Within<Readings> within(readings, text);
    OtherReadings others(cursor, count);
    out.clear();
    const bool rendered = renderInto(
        text, part,
        [&](std::uint32_t i, char32_t c) -> std::optional<std::string_view> {
            const std::optional<std::uint32_t> reading = others.readingAt(i);
            if (i >= kMaxCodedChars || !reading) return std::nullopt;
            return readings.of(c, *reading);
        },
        out, maxBytes);
    return rendered && others.finish(out.size() > maxBytes);
}

}  // namespace

PoemPinyin Reader::read(Values values)
{
    PoemPinyin poem{integerOf(values[0]), values[1], values[3], values[2], values[4], values[5], true};
    for (const Part part : {Part::title, Part::content}) {
        if (!(parts_ & (part == Part::title ? kTitle : kContent))) continue;
        Cursor cursor;
        std::optional<std::uint32_t> count;
        const Coded coded = codedPart(poem.codes, part, cursor, count);
        if (coded == Coded::damaged) poem.sound = false;
        if (coded != Coded::yes || !render_) continue;
        // Each part has its own buffer, as the poem holds views of both at the same time.
        std::string& out = part == Part::title ? titlePinyin_ : contentPinyin_;
        if (renderCoded(part == Part::title ? poem.title : poem.content, part, cursor, count, readings_, out,
                        maxPinyinBytes_))
            (part == Part::title ? poem.titlePinyin : poem.contentPinyin) = out;
        else
            poem.sound = false;
    }
    return poem;
}

// Renders one part on request into a buffer that both parts share, so the next call that renders
// overwrites the result. None means damaged codes or a character whose reading is not found.
std::optional<std::string_view> Reader::pinyin(const PoemPinyin& poem, Part part)
{
    Cursor cursor;
    std::optional<std::uint32_t> count;
    const Coded coded = codedPart(poem.codes, part, cursor, count);
    const std::string_view text = part == Part::title ? poem.title : poem.content;
    if (coded == Coded::no) return part == Part::title ? poem.titlePinyin : poem.contentPinyin;
    if (coded == Coded::damaged || !renderCoded(text, part, cursor, count, readings_, asked_, maxPinyinBytes_))
        return std::nullopt;
    return asked_;
}

// Gives the codes and phrase ends that walking the rendered pinyin would give, without building
// that pinyin. On false some codes may already have been handed out, so the caller must drop them.
bool Reader::walkCodes(const PoemPinyin& poem, Part part, const std::function<void(std::uint32_t)>& code,
                       const std::function<void()>& phraseEnd)
{
    Cursor cursor;
    std::optional<std::uint32_t> count;
    const Coded coded = codedPart(poem.codes, part, cursor, count);
    if (coded == Coded::damaged) return false;
    if (coded == Coded::no) {
        pinyin_search_index::walkCodes(part == Part::title ? poem.titlePinyin : poem.contentPinyin, code, phraseEnd);
        return true;
    }
    // As the walk of the rendered text: a syllable and the marks after it
    // are one piece; a piece holding a mark, or no letter, ends its phrase,
    // and so does a verse.
    const std::string_view text = part == Part::title ? poem.title : poem.content;
    const Within<Readings> within(readings_, text);
    OtherReadings others(cursor, count);
    std::optional<Readings::Syllable> piece;
    bool open = false, lineEmpty = true;
    // A syllable is held back until the next one, a verse end or the end of the text, since a mark
    // after it decides whether its phrase ends. Two syllables, a mark, one more and "#" give code,
    // code, phraseEnd, code, phraseEnd.
    const auto endPiece = [&](bool verseEnds) {
        if (piece && piece->letters) {
            code(piece->code);
            open = true;
        }
        if ((piece && (!piece->letters || piece->punctuation)) || verseEnds) {
            if (open) phraseEnd();
            open = false;
        }
        piece.reset();
    };
    std::uint32_t han = 0;
    for (std::size_t at = 0; at < text.size();) {
        const han_text::DecodedChar c = han_text::decodeAt(text, at);
        at += c.length;
        if (han_text::isHan(c.code)) {
            const std::optional<std::uint32_t> reading = others.readingAt(han);
            const std::optional<Readings::Syllable> syllable =
                han < kMaxCodedChars && reading ? readings_.syllableOf(c.code, *reading) : std::nullopt;
            if (!syllable) return false;
            ++han;
            endPiece(false);
            piece = syllable;
            lineEmpty = false;
        } else if (c.code == '#' && part == Part::content) {
            endPiece(true);
            lineEmpty = true;
        } else if (piece && !lineEmpty && han_text::asciiMark(c.code)) {
            piece->punctuation = true;
        }
    }
    endPiece(true);
    // Nothing cuts this walk short, so readings left over mean damage.
    return others.finish(false);
}

}  // namespace poem_pinyin
