// The poems' pinyin stored as codes: which pinyin texts can be coded, and a
// damaged or hostile blob or readings table, in a real SQLite file, giving
// that poem no pinyin (never a crash or a wrong one) and failing the
// package check, while the poems beside it read as before.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "data/PackageCheck.h"
#include "data/PoemPinyin.h"
#include "engine/testing/TempDir.h"

namespace {

using poem_pinyin::Part;

TEST(PoemPinyinTest, APinyinIsCodedOnlyWhereTheRendererGivesItBackExactly)
{
    const struct {
        const char* text;
        const char* pinyin;
        Part part;
        bool coded;
    } cases[] = {
        {"春晓", "chūn xiǎo", Part::title, true},
        {"春晓。", "chūn xiǎo.", Part::title, true},
        {"“春”晓！？", "chūn xiǎo!?", Part::title, true},
        {"李白", "Lǐ Bái", Part::title, true},  // capitals are readings too
        {"春眠，#处处。", "chūn mián,#chù chù.", Part::content, true},
        {"，春#、晓", "chūn#xiǎo", Part::content, true},  // a mark before any syllable is not written
        {"春#晓", "chūn xiǎo", Part::title, true},        // a title has no verses
        {"abc 12", "", Part::title, true},
        {"", "", Part::content, true},
        {"〇豈\xf0\xaf\xa0\x80", "líng qǐ nán", Part::title, true},  // 〇, compatibility ideographs
        {"春晓", "chūn  xiǎo", Part::title, false},
        {"春晓", "chūn xiǎo ", Part::title, false},
        {"悯农·其一", "mǐn nóng · qí yī", Part::title, false},
        {"春，", "chūn", Part::content, false},
        {"春晓", "chūn", Part::title, false},
        {"春", "chūn xiǎo", Part::title, false},
        {"春", "", Part::title, false},
        {"春#晓", "chūn xiǎo", Part::content, false},
        {"春", "chūnchūnchūnchūnchūnchūnchūnchūn", Part::title, false},  // past the longest reading
        {"春", "ch#ūn", Part::title, false},
    };
    for (const auto& c : cases) {
        const auto syllables = poem_pinyin::syllablesOf(c.text, c.pinyin, c.part);
        EXPECT_EQ(syllables.has_value(), c.coded) << c.text << " / " << c.pinyin;
    }
    const auto syllables = poem_pinyin::syllablesOf("春，眠", "chūn, mián", Part::content);
    ASSERT_TRUE(syllables);
    ASSERT_EQ(syllables->size(), 2u);
    EXPECT_EQ((*syllables)[1].character, U'眠');
    EXPECT_EQ((*syllables)[1].syllable, "mián");
}

// Poem 1 reads well; poem 2 has the case's codes, text and readings.
class DamagedPinyinTest : public ::testing::Test {
protected:
    static constexpr const char* kText = "春眠不觉晓，#处处闻啼鸟。";

    struct Case {
        const char* what;
        std::string codes;
        std::string content = kText;
        const char* readingsOfLe = "lè yuè";  // 乐; null: no entry
        // The blob of the readings of 不 and 乐 (their block) as the case
        // has it, "none" for no row; empty: made from the entries.
        std::string block = {};
        // Whether the package check sees it without rendering the poem.
        bool checked = true;
    };

    static constexpr long long kBlockOfLe = 0x4e;

    static std::vector<std::pair<long long, std::string>> readingsOf(const Case& c)
    {
        std::vector<std::pair<char32_t, std::string>> readings{
            {U'不', "bú bù"}, {U'处', "chù chǔ"},  {U'啼', "tí"},  {U'春', "chūn"}, {U'晓', "xiǎo"},
            {U'眠', "mián"},  {U'觉', "jué jiào"}, {U'闻', "wén"}, {U'鸟', "niǎo"}};
        if (c.readingsOfLe) readings.emplace_back(U'乐', c.readingsOfLe);
        std::sort(readings.begin(), readings.end());
        std::vector<std::pair<long long, std::string>> rows = poem_pinyin::readingsRows(readings);
        for (auto row = rows.begin(); row != rows.end(); ++row) {
            if (row->first != kBlockOfLe || c.block.empty()) continue;
            if (c.block == "none")
                rows.erase(row);
            else
                row->second = c.block;
            break;
        }
        return rows;
    }

    std::string write(const Case& c) const
    {
        const std::string file = dir_.file(std::to_string(++files_) + ".db");
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        sqlite3_exec(db,
                     "create table t_author (id integer primary key, d_name text, d_name_py text);"
                     "create table t_shici (id integer primary key, d_title text, d_title_py text, d_filename text,"
                     " d_content text, d_content_py text, fk_author_id integer, d_pinyin_codes blob);",
                     nullptr, nullptr, nullptr);
        sqlite3_exec(db, poem_pinyin::readingsTableSql().c_str(), nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(db, "insert into t_pinyin_readings values (?, ?)", -1, &insert, nullptr);
        for (const auto& [block, blob] : readingsOf(c)) {
            sqlite3_bind_int64(insert, 1, block);
            sqlite3_bind_blob(insert, 2, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_prepare_v2(db, "insert into t_shici values (?, '春晓', '', '', ?, '', 0, ?)", -1, &insert, nullptr);
        const auto poem = [&](int id, const std::string& content, const std::string& codes, bool asText) {
            sqlite3_bind_int(insert, 1, id);
            sqlite3_bind_text(insert, 2, content.c_str(), -1, SQLITE_TRANSIENT);
            if (asText)
                sqlite3_bind_text(insert, 3, codes.data(), static_cast<int>(codes.size()), SQLITE_TRANSIENT);
            else
                sqlite3_bind_blob(insert, 3, codes.data(), static_cast<int>(codes.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        };
        // Both parts coded, no other reading in the title, 不 (place 2) read bù.
        poem(1, "春眠不觉晓，#处处闻啼鸟。", std::string("\x03\x00\x02\x00", 4), false);
        poem(2, c.content, c.codes, std::string(c.what) == "codes stored as text");
        sqlite3_finalize(insert);
        sqlite3_close(db);
        return file;
    }

    struct Read {
        std::string titlePinyin, contentPinyin;
        bool sound;
    };
    static std::map<long long, Read> read(const std::string& file)
    {
        sqlite3* db = nullptr;
        sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
        std::map<long long, Read> poems;
        poem_pinyin::Reader(poem_pinyin::scanOn(db)).each("1", [&](const poem_pinyin::PoemPinyin& poem) {
            poems[poem.id] = {std::string(poem.titlePinyin), std::string(poem.contentPinyin), poem.sound};
        });
        sqlite3_close(db);
        return poems;
    }

    lark::testing::TempDir dir_;
    mutable int files_ = 0;
};

// A damaged entry of the readings fails only the poems that need it; damage
// to a block of readings fails every poem that needs one of them. The
// package check sees what it can without rendering each poem: codes that
// do not read to their end or pass their bounds, and readings that are not
// well-formed; places past the text and readings a character lacks are seen
// by the reader alone.
TEST_F(DamagedPinyinTest, ADamagedBlobOrReadingGivesThatPoemNoPinyinAndFailsTheCheck)
{
    const std::string many(3000, 'a');
    std::string sixtyFive = "a";
    for (int i = 1; i < 65; ++i) sixtyFive += " a";
    const Case cases[] = {
        {"no parts", std::string("\x00", 1)},
        {"unknown parts", "\x04"},
        {"title count cut off", "\x01"},
        {"title count past the blob", "\x03\xff\xff\xff\xff\x0f"},
        {"gap cut off", "\x02\x85"},
        {"varint too long", std::string("\x02\xff\xff\xff\xff\xff\x01\x00", 8)},
        {"reading cut off", std::string("\x02\x00", 2)},
        {"place past the text", std::string("\x02\x40\x00", 3), kText, "lè yuè", "", false},
        {"second place past the text", std::string("\x02\x02\x00\x09\x00", 5), kText, "lè yuè", "", false},
        {"reading past the readings", std::string("\x02\x00\x05", 3), kText, "lè yuè", "", false},
        {"largest reading", std::string("\x02\x00\xff\xff\xff\xff\x0f", 7)},
        {"bytes after a title alone", std::string("\x01\x00\x07", 3)},
        {"codes stored as text", "abc"},
        {"character without readings", std::string("\x02", 1), "春眠乐", nullptr, "", false},
        {"empty readings", std::string("\x02", 1), "乐", ""},
        {"two blanks", std::string("\x02\x00\x00", 3), "乐", "lè  yuè"},
        {"too many readings", std::string("\x02", 1), "乐", sixtyFive.c_str()},
        {"reading too long", std::string("\x02", 1), "乐", "lèlèlèlèlèlèlèlèlèlèlèlè"},
        {"readings past every bound", std::string("\x02", 1), "乐", many.c_str()},
        {"verse mark in a reading", std::string("\x02", 1), "乐", "l#è"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string file = write(c);
        const auto poems = read(file);
        ASSERT_EQ(poems.size(), 2u);
        EXPECT_TRUE(poems.at(1).sound);
        EXPECT_EQ(poems.at(1).titlePinyin, "chūn xiǎo");
        EXPECT_EQ(poems.at(1).contentPinyin, "chūn mián bù jué xiǎo,#chù chù wén tí niǎo.");
        EXPECT_FALSE(poems.at(2).sound);
        EXPECT_EQ(poems.at(2).contentPinyin, "");
        EXPECT_EQ(content_db::isSound(file), !c.checked);
    }
    // The block of 不 (4e0d) and 乐 (4e50), as the importer writes it.
    std::string sound;
    for (const auto& [block, blob] : readingsOf(Case{"", ""}))
        if (block == kBlockOfLe) sound = blob;
    std::string unsorted = sound;
    std::swap_ranges(unsorted.begin() + 4, unsorted.begin() + 8, unsorted.begin() + 12);
    std::string endPastText = sound, otherBlock = sound;
    endPastText[4 + 8 + 5] = '\x7f';
    otherBlock[4 + 1] = '\x4f';
    // Poem 1 needs 不 of that block.
    const struct {
        Case c;
        bool firstPoemReads;
    } blobs[] = {
        {{"no row for the block", "", "", nullptr, "none", false}, false},
        {{"shorter than its count", "", "", nullptr, std::string("\x02\x00\x00", 3)}, false},
        {{"count past the blob", "", "", nullptr, "\xff\x00\x00\x00" + sound.substr(4)}, false},
        {{"characters out of order", "", "", nullptr, unsorted}, true},
        {{"a character of another block", "", "", nullptr, otherBlock}, false},
        {{"last end past the text", "", "", nullptr, endPastText}, true},
        {{"past the bound of readings held", "", "", nullptr, std::string(poem_pinyin::kMaxReadingsBytes + 1, '\x01')},
         false},
    };
    for (const auto& [c, firstPoemReads] : blobs) {
        SCOPED_TRACE(c.what);
        const std::string file = write(c);
        const auto poems = read(file);
        ASSERT_EQ(poems.size(), 2u);
        EXPECT_EQ(poems.at(1).sound, firstPoemReads);
        EXPECT_EQ(poems.at(1).contentPinyin.empty(), !firstPoemReads);
        EXPECT_EQ(content_db::isSound(file), !c.checked);
    }
}

TEST_F(DamagedPinyinTest, SoundCodesPassTheCheckAndReadEachReading)
{
    const Case cases[] = {
        {"text coded", std::string("\x02\x03\x00", 3), "春眠不觉晓", nullptr},
        {"a reading beyond the first", std::string("\x02\x01\x00", 3), "乐乐乐", "lè yuè"},
        {"not coded", "", "乐", nullptr},
    };
    const std::string expected[] = {"chūn mián bú jiào xiǎo", "lè yuè lè", ""};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        const std::string file = write(cases[i]);
        const auto poems = read(file);
        ASSERT_EQ(poems.size(), 2u);
        EXPECT_TRUE(poems.at(2).sound);
        EXPECT_EQ(poems.at(2).contentPinyin, expected[i]);
        EXPECT_TRUE(content_db::isSound(file));
    }
}

}  // namespace
