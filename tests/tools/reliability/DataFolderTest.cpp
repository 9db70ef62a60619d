/*
 * Builds small data folders on disk and checks what DataFolder reads from them and which damage it
 * tells; the last test reads back through a pipe what SettingsJournal writes. The fixture holds a
 * folder of packaged content and a data folder with a sound settings.db. A test then adds files or
 * faults and looks for the expected words in the joined problems.
 */
#include "engine/services/SqliteSettingsStore.h"
#include "engine/testing/TempDir.h"
#include "tools/reliability/DataFolder.h"
#include "tools/reliability/SettingsJournal.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

#include <unistd.h>

namespace reliability {
namespace {

namespace fs = std::filesystem;
using lark::testing::TempDir;

// Opening a file that isn't there creates it, so this also makes new stores. The ASSERT macros
// need a void function, and a failed one leaves only this helper: the calling test is marked
// failed but goes on.
void exec(const fs::path& file, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

void writeFile(const fs::path& file, const std::string& bytes)
{
    // The temporary stream is closed at the end of the statement, so the bytes can be read by
    // others on return. An existing file is cut to the new length first.
    std::ofstream(file, std::ios::binary) << bytes;
}

// An empty list gives an empty string, so a test can compare with "" and have the problems printed
// when it fails.
std::string joined(const std::vector<std::string>& problems)
{
    std::string all;
    for (const auto& p : problems) all += p + "\n";
    return all;
}

class DataFolderTest : public ::testing::Test {
protected:
    DataFolderTest()
    {
        writeFile(assets_.file("gushigequ.db"), std::string(4096, 'p'));
        writeFile(assets_.file("gushici.db"), std::string(2048, 'q'));
        // The value column has no declared type, so SQLite keeps each value as it was inserted: 3
        // stays an integer and '1700000000' stays text, although it looks like a number. The typed
        // readings "i:3" and "s:1700000000" rest on this.
        exec(data_.file("settings.db"),
             "PRAGMA journal_mode=WAL; CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value);"
             "INSERT INTO settings VALUES('appUseTime_new', 3), ('user_id', '1700000000');");
    }
    std::vector<std::string> damage() const { return DataFolder(data_.path()).damage(assets_.path()); }

    TempDir assets_, data_;
};

TEST_F(DataFolderTest, SoundFolderReadsItsTypedSettingsAndShowsNoDamage)
{
    // Only one of the two packaged databases is copied. The other is absent from the data folder,
    // and that must not count as damage.
    fs::copy_file(assets_.file("gushigequ.db"), data_.file("gushigequ.db"));
    std::vector<std::string> problems;
    const auto settings = DataFolder(data_.path()).settings(problems);
    EXPECT_TRUE(problems.empty()) << joined(problems);
    EXPECT_EQ(settings, (std::map<std::string, std::string>{{"appUseTime_new", "i:3"}, {"user_id", "s:1700000000"}}));
    EXPECT_TRUE(damage().empty()) << joined(damage());
}

TEST_F(DataFolderTest, ValuesStillInTheWriteAheadLogAreReadAndTheFilesLeftAsTheyWere)
{
    // A writer that is still open, as a killed app leaves it: the value is in settings.db-wal only.
    sqlite3* writer = nullptr;
    // WAL mode is kept in the database file, so this new connection writes to the log without
    // asking for it. It stays open until the end of the test, because closing the last connection
    // would move the log into settings.db and delete it.
    ASSERT_EQ(sqlite3_open(data_.file("settings.db").c_str(), &writer), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(writer, "INSERT INTO settings VALUES('savedItemNo', 2);", nullptr, nullptr, nullptr),
              SQLITE_OK);
    auto bytes = [this](const char* name) {
        std::ifstream in(data_.file(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    };
    const std::string database = bytes("settings.db"), log = bytes("settings.db-wal");
    // Makes sure there is a log to read; with an empty one the checks below would prove nothing
    // about it.
    ASSERT_FALSE(log.empty());

    std::vector<std::string> problems;
    const auto settings = DataFolder(data_.path()).settings(problems);
    EXPECT_EQ(settings.at("savedItemNo"), "i:2");
    // Reading must not move the log into the database, so both files are compared byte for byte
    // with what they held before.
    EXPECT_EQ(bytes("settings.db"), database);
    EXPECT_EQ(bytes("settings.db-wal"), log);
    sqlite3_close(writer);
}

// The one drawing a save journal shows under way may lack its row: the
// next practice screen settles it.
TEST_F(DataFolderTest, TheDrawingOfASaveUnderWayMayLackItsRecord)
{
    const std::string drawing = data_.file("image_1700000000_7.png").string();
    writeFile(drawing, "png");
    // The half-written temporary file of the same drawing is excused along with the drawing
    // itself.
    writeFile(drawing + ".a1B2c3", "half a png");
    writeFile(data_.file("drawing_save.pending"), "4242 " + drawing + "\n");
    EXPECT_EQ(joined(DataFolder(data_.path()).damage(assets_.path())), "");
    // The save journal still stands, but it names only drawing 7. The same two kinds of file under
    // other names must be told, so the excuse goes by path and doesn't cover the whole folder.
    writeFile(data_.file("image_1700000000_8.png"), "png");
    writeFile(data_.file("image_1700000000_9.png.a1B2c3"), "half a png");
    const std::string told = joined(DataFolder(data_.path()).damage(assets_.path()));
    EXPECT_NE(told.find("image_1700000000_8.png has no record"), std::string::npos) << told;
    EXPECT_NE(told.find("temporary drawing file image_1700000000_9.png.a1B2c3 was left"), std::string::npos) << told;
}

TEST_F(DataFolderTest, EachKindOfDamageIsTold)
{
    struct Case {
        const char* what;
        std::function<void(const TempDir&)> harm;
        const char* told;
    } cases[] = {
        {"half a content copy", [](const TempDir& d) { writeFile(d.file("gushici.db"), std::string(1024, 'q')); },
         "gushici.db in the data folder differs"},
        {"a garbled settings file",
         [](const TempDir& d) {
             // Without the log, SQLite has only the pages in settings.db to go by, so the garbled
             // one can't be covered by a good copy from the log.
             fs::remove(d.file("settings.db-wal"));
             std::fstream f(d.file("settings.db"), std::ios::binary | std::ios::in | std::ios::out);
             // With SQLite's default pages of 4096 bytes this lands 8 bytes into the second page,
             // just past the header of a leaf page. The first page, with the file header and the
             // schema, stays whole, so the file still opens and the fault is left to the integrity
             // check. Opening for both reading and writing keeps the rest of the file in place.
             f.seekp(4096 + 8);
             f << std::string(200, '\xff');
         },
         "settings.db fails its integrity check"},
        {"a store set aside", [](const TempDir& d) { writeFile(d.file("settings.db.damaged-1"), "x"); },
         "set aside as settings.db.damaged-1"},
        {"a record without its drawing",
         [](const TempDir& d) {
             // A NULL id is filled in by SQLite, and the first row of a new table gets 1, hence
             // "row 1" in the expected text.
             exec(d.file("user_record.db3"),
                  "CREATE TABLE t_font_game301(id integer primary key autoincrement, font_index integer, "
                  "font_title text, file_path text); INSERT INTO t_font_game301 VALUES(NULL, 1, '人', 'gone.png');");
         },
         "t_font_game301 row 1 names a missing file gone.png"},
        {"a drawing without its record", [](const TempDir& d) { writeFile(d.file("image_1700000000_5.png"), "png"); },
         "the drawing image_1700000000_5.png has no record"},
        {"stars left by a gone record",
         [](const TempDir& d) {
             // The record table is made but left empty, so the stars of record 4 have no record to
             // belong to.
             exec(d.file("user_record.db3"),
                  "CREATE TABLE t_font_game301(id integer primary key autoincrement, font_index integer, "
                  "font_title text, file_path text); CREATE TABLE t_stars_game301(record_id integer primary key, "
                  "stars integer); INSERT INTO t_stars_game301 VALUES(4, 2);");
         },
         "t_stars_game301 has stars of a gone record 4"},
    };
    for (const Case& c : cases) {
        // Each case harms its own copy of the sound folder, so one fault can't show up in the next
        // case.
        TempDir data;
        for (const auto& entry : fs::directory_iterator(data_.folder()))
            fs::copy(entry.path(), data.file(entry.path().filename()));
        c.harm(data);
        const std::string told = joined(DataFolder(data.path()).damage(assets_.path()));
        EXPECT_NE(told.find(c.told), std::string::npos) << c.what << " gave:\n" << told;
    }
}

// A second child's folder holds the same files, and its damage is told with
// the folder's name; a child's drawing is not one of the first child's.
TEST_F(DataFolderTest, AChildsFolderIsCheckedAsTheFirstOneIs)
{
    fs::create_directories(data_.file("profiles/2"));
    writeFile(data_.file("profiles/2/image_1700000000_7.png"), "png");
    writeFile(data_.file("profiles/2/settings.db.damaged-1"), "x");
    fs::create_directories(data_.file("profiles/removed-1700000000"));
    writeFile(data_.file("profiles/removed-1700000000/image_1700000000_8.png"), "png");
    const std::string told = joined(damage());
    EXPECT_NE(told.find("profiles/2: the drawing image_1700000000_7.png has no record"), std::string::npos) << told;
    EXPECT_NE(told.find("profiles/2: the settings store was set aside"), std::string::npos) << told;
    // Only the bare file name is looked for, so a message of whatever kind about this drawing
    // fails the test.
    EXPECT_EQ(told.find("image_1700000000_8"), std::string::npos) << "a removed child's folder is kept as it is";
}

TEST(SettingsJournalTest, EverySetIsToldBeforeAndAfterWithItsTypedValue)
{
    TempDir data;
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    {
        // The writer and the journal live in a block of their own, so both are gone before the
        // write end of the pipe is closed.
        ProgressWriter writer(fds[1]);
        SettingsJournal journal(std::make_unique<lark::SqliteSettingsStore>(data.path()), writer);
        journal.setIntegerForKey("appUseTime_new", -7);
        // The value holds a tab, a line break and a backslash. An entry must still fill exactly
        // one line, and parse must give the value back unchanged.
        journal.setStringForKey("game637_userInput_author", "a\tb\nc\\d");
        EXPECT_EQ(journal.getStringForKey("game637_userInput_author", ""), "a\tb\nc\\d");
    }
    // Has to come before the reading loop: while this process holds the write end open, read would
    // block for more instead of returning 0 at the end.
    close(fds[1]);
    std::string text;
    char buffer[256];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    std::vector<SettingsJournal::Entry> entries;
    std::size_t start = 0;
    for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
        auto entry = SettingsJournal::parse(text.substr(start, end - start));
        ASSERT_TRUE(entry) << text.substr(start, end - start);
        entries.push_back(*entry);
    }
    // Two settings, each told once before and once after it is stored, make four entries.
    ASSERT_EQ(entries.size(), 4u);
    const std::pair<bool, std::string> want[] = {
        {false, "i:-7"}, {true, "i:-7"}, {false, "s:a\tb\nc\\d"}, {true, "s:a\tb\nc\\d"}};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(entries[i].done, want[i].first) << i;
        EXPECT_EQ(entries[i].value, want[i].second) << i;
    }
    EXPECT_EQ(entries[3].key, "game637_userInput_author");
    // A line without a value and a line of another kind both give no entry, so a reader can pass a
    // mixed stream through parse and keep what it accepts.
    EXPECT_FALSE(SettingsJournal::parse("settings-done only-a-key"));
    EXPECT_FALSE(SettingsJournal::parse("tap 50 50"));
}

}  // namespace
}  // namespace reliability
