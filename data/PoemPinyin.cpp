#include "data/PoemPinyin.h"

#include <sqlite3.h>

#include <algorithm>
#include <charconv>

#include "data/HanText.h"

namespace poem_pinyin {
namespace {

// Characters whose readings are held at most; past that the held ones are
// let go. A batch of rows needs at most twice kMaxCodedChars of them.
constexpr std::size_t kMaxHeldChars = 1 << 16;
// Rows rendered together (their readings read in one query), and the bytes
// of coded texts that end a batch early.
constexpr std::size_t kBatchRows = 256;
constexpr std::size_t kBatchCodedBytes = 3 * kMaxCodedChars;
constexpr std::size_t kCharsPerQuery = 2048;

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

void appendVarint(std::string& out, std::uint32_t value)
{
    while (value >= 0x80) {
        out += static_cast<char>((value & 0x7f) | 0x80);
        value >>= 7;
    }
    out += static_cast<char>(value);
}

// Reads the codes of a poem: whatever a damaged blob says, every read moves
// forward or fails, and nothing is allocated by what it claims.
class Cursor {
public:
    explicit Cursor(std::string_view bytes) : at_(bytes.begin()), end_(bytes.end()) {}

    bool atEnd() const { return at_ == end_; }

    bool varint(std::uint32_t& value)
    {
        std::uint64_t read = 0;
        for (int shift = 0; shift <= 28; shift += 7) {
            if (at_ == end_) return false;
            const auto byte = static_cast<unsigned char>(*at_++);
            read |= static_cast<std::uint64_t>(byte & 0x7f) << shift;
            if (!(byte & 0x80)) {
                if (read > 0xffffffffu) return false;
                value = static_cast<std::uint32_t>(read);
                return true;
            }
        }
        return false;
    }

private:
    std::string_view::const_iterator at_, end_;
};

// The other readings of one part as the render meets its Han characters:
// `count` of them for the title, up to the blob's end for the text.
class OtherReadings {
public:
    OtherReadings(Cursor& cursor, std::optional<std::uint32_t> count) : cursor_(cursor), left_(count) { advance(0); }

    // The reading of the Han character at `position` (0: its first); none
    // when the codes are damaged.
    std::optional<std::uint32_t> readingAt(std::uint32_t position)
    {
        if (damaged_) return std::nullopt;
        if (!pending_ || next_ != position) return 0;
        const std::uint32_t reading = nextReading_;
        advance(static_cast<std::uint64_t>(position) + 1);
        if (damaged_) return std::nullopt;
        return reading;
    }

    // Passes the rest of the title's readings (a render cut short leaves
    // some), so that the text's begin after them; false when the codes are
    // damaged or some were left for Han characters the text does not have.
    bool finish(bool cutShort)
    {
        const bool left = pending_;
        while (!damaged_ && pending_) advance(0);
        return !damaged_ && (cutShort || !left);
    }

private:
    void advance(std::uint64_t from)
    {
        pending_ = false;
        if (left_ ? *left_ == 0 : cursor_.atEnd()) return;
        if (left_) --*left_;
        std::uint32_t gap = 0, reading = 0;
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

std::optional<std::vector<std::string>> parseReadings(std::string_view text)
{
    if (text.empty() || text.size() > kMaxReadings * (kMaxReadingBytes + 1)) return std::nullopt;
    std::vector<std::string> readings;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t end = std::min(text.find(' ', start), text.size());
        const std::string_view reading = text.substr(start, end - start);
        if (reading.empty() || reading.size() > kMaxReadingBytes || reading.find('#') != std::string_view::npos ||
            readings.size() == kMaxReadings)
            return std::nullopt;
        readings.emplace_back(reading);
        start = end + 1;
    }
    return readings;
}

long long integerOf(std::string_view bytes)
{
    long long value = 0;
    std::from_chars(bytes.data(), bytes.data() + bytes.size(), value);
    return value;
}

// The Han characters of a coded part that its render may ask for.
template <class Each>
void forEachCodedChar(std::string_view text, Each&& each)
{
    std::size_t han = 0;
    for (std::size_t at = 0; at < text.size() && han < kMaxCodedChars;) {
        const han_text::DecodedChar c = han_text::decodeAt(text, at);
        at += c.length;
        if (han_text::isHan(c.code)) {
            each(c.code);
            ++han;
        }
    }
}

}  // namespace

std::string readingsTableSql()
{
    return std::string("CREATE TABLE ") + kReadingsTable + " (code INTEGER PRIMARY KEY, readings TEXT NOT NULL)";
}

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

std::string codesOf(const std::vector<OtherReading>* title, const std::vector<OtherReading>* content)
{
    if (!title && !content) return {};
    std::string codes(1, static_cast<char>((title ? kTitleCoded : 0) | (content ? kContentCoded : 0)));
    const auto append = [&](const std::vector<OtherReading>& others) {
        std::uint32_t from = 0;
        for (const OtherReading& other : others) {
            appendVarint(codes, other.position - from);
            appendVarint(codes, other.reading - 1);
            from = other.position + 1;
        }
    };
    if (title) {
        appendVarint(codes, static_cast<std::uint32_t>(title->size()));
        append(*title);
    }
    if (content) append(*content);
    return codes;
}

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
                const int column = static_cast<int>(i);
                const auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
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

Reader::Reader(Scan scan, std::size_t maxPinyinBytes) : scan_(std::move(scan)), maxPinyinBytes_(maxPinyinBytes) {}

bool Reader::each(const std::string& condition, const std::function<void(const PoemPinyin&)>& visit)
{
    const auto take = [&](Values values) {
        if (values.size() < 6) return;
        Row row{integerOf(values[0]),   std::string(values[1]), std::string(values[2]),
                std::string(values[3]), std::string(values[4]), std::string(values[5])};
        if (!row.codes.empty()) rowChars_ += row.title.size() + row.content.size();
        rows_.push_back(std::move(row));
        if (rows_.size() >= kBatchRows || rowChars_ >= kBatchCodedBytes) flush(visit);
    };
    const std::string columns = "select s.id, s.d_title, s.d_title_py, s.d_content, s.d_content_py, ";
    const std::string from = " from t_shici s where " + condition;
    const bool read = scan_(columns + "s." + kCodesColumn + from, take) || scan_(columns + "null" + from, take);
    flush(visit);
    return read;
}

bool Reader::readingsSound()
{
    bool sound = true;
    scan_(std::string("select code, readings from ") + kReadingsTable,
          [&](Values values) { sound = sound && values.size() == 2 && parseReadings(values[1]).has_value(); });
    return sound;
}

void Reader::flush(const std::function<void(const PoemPinyin&)>& visit)
{
    fetchReadings(rows_);
    for (const Row& row : rows_) visit(render(row));
    rows_.clear();
    rowChars_ = 0;
}

void Reader::fetchReadings(const std::vector<Row>& rows)
{
    std::vector<char32_t> missing;
    const auto collect = [&] {
        missing.clear();
        for (const Row& row : rows) {
            const unsigned char parts = codedParts(row.codes);
            if (parts == 0 || parts == 0xff) continue;
            const auto need = [&](char32_t c) {
                if (!readings_.count(c)) missing.push_back(c);
            };
            if (parts & kTitleCoded) forEachCodedChar(row.title, need);
            if (parts & kContentCoded) forEachCodedChar(row.content, need);
        }
        std::sort(missing.begin(), missing.end());
        missing.erase(std::unique(missing.begin(), missing.end()), missing.end());
    };
    collect();
    if (readings_.size() + missing.size() > kMaxHeldChars) {
        readings_.clear();
        collect();
    }
    for (std::size_t start = 0; start < missing.size(); start += kCharsPerQuery) {
        const std::size_t end = std::min(missing.size(), start + kCharsPerQuery);
        std::string sql = std::string("select code, readings from ") + kReadingsTable + " where code in (";
        for (std::size_t i = start; i < end; ++i) sql += (i > start ? "," : "") + std::to_string(missing[i]);
        scan_(sql + ")", [&](Values values) {
            if (values.size() != 2) return;
            const long long code = integerOf(values[0]);
            if (code < 0 || code > 0x10ffff || readings_.count(static_cast<char32_t>(code))) return;
            readings_[static_cast<char32_t>(code)] = parseReadings(values[1]).value_or(std::vector<std::string>());
        });
        // A character the table has no row for has no readings.
        for (std::size_t i = start; i < end; ++i) readings_.try_emplace(missing[i]);
    }
}

PoemPinyin Reader::render(const Row& row)
{
    PoemPinyin poem{row.id, row.title, row.content, row.titlePinyin, row.contentPinyin, true};
    const unsigned char parts = codedParts(row.codes);
    if (parts == 0) return poem;
    if (parts == 0xff) {
        poem.sound = false;
        return poem;
    }
    Cursor cursor(std::string_view(row.codes).substr(1));
    const auto renderPart = [&](std::string_view text, Part part, std::optional<std::uint32_t> count,
                                std::string& pinyin) {
        OtherReadings others(cursor, count);
        std::string out;
        const bool rendered = renderInto(
            text, part,
            [&](std::uint32_t i, char32_t c) -> std::optional<std::string_view> {
                const auto held = readings_.find(c);
                const std::optional<std::uint32_t> reading = others.readingAt(i);
                if (i >= kMaxCodedChars || held == readings_.end() || !reading || *reading >= held->second.size())
                    return std::nullopt;
                return held->second[*reading];
            },
            out, maxPinyinBytes_);
        if (rendered && others.finish(out.size() > maxPinyinBytes_)) {
            pinyin = std::move(out);
            return true;
        }
        return false;
    };
    if (parts & kTitleCoded) {
        std::uint32_t count = 0;
        poem.sound = cursor.varint(count) && renderPart(row.title, Part::title, count, poem.titlePinyin);
    }
    if ((parts & kContentCoded) && poem.sound)
        poem.sound = renderPart(row.content, Part::content, std::nullopt, poem.contentPinyin);
    else if (!(parts & kContentCoded) && !cursor.atEnd())
        poem.sound = false;
    return poem;
}

}  // namespace poem_pinyin
