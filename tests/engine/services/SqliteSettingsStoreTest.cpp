/*
 * Tests the settings store that keeps integers and strings in an SQLite file named settings.db.
 * Most tests write through one store, close it by leaving a block, and open a second on the same
 * folder to see what really reached the disk. Files that are damaged or cannot be written are
 * prepared first, by plain file access or raw SQLite calls; the store must then move them aside
 * under a numbered name and start empty. Further tests cover a killed writer process, an unusable
 * folder and a read-only mount.
 */
#include "engine/services/SqliteSettingsStore.h"

#include "engine/testing/TempDir.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

class SettingsStoreTest : public ::testing::Test {
protected:
    std::string dir() const { return temp_.path(); }
    std::string dbPath() const { return (dir_ / "settings.db").string(); }
    static std::string readAll(const fs::path& path)
    {
        // Binary mode keeps the bytes exact for comparison; a file that cannot be opened reads as
        // an empty string.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    lark::testing::TempDir temp_;
    const fs::path dir_ = temp_.folder();
};

TEST_F(SettingsStoreTest, FreshStoreGivesDefaults)
{
    lark::SqliteSettingsStore store(dir());
    EXPECT_EQ(store.getIntegerForKey("savedItemNo", 1), 1);
    EXPECT_EQ(store.getStringForKey("user_id", ""), "");
    EXPECT_EQ(store.getStringForKey("user_comment", "none"), "none");
    EXPECT_EQ(store.setAsidePath(), "");
    EXPECT_EQ(store.path(), dbPath());
    // Nothing has been set yet, so opening the store is what created the file.
    EXPECT_TRUE(fs::exists(dbPath()));
}

TEST_F(SettingsStoreTest, ValuesSurviveARestart)
{
    // Covers both ends of the int range, and a stored zero, which must not be mistaken for a
    // missing key.
    const std::pair<const char*, int> integers[] = {
        {"savedItemNo", 3}, {"appUseTime_new", 0}, {"negative", -42}, {"max", INT_MAX}, {"min", INT_MIN}};
    // The quotes would break SQL put together by joining strings. The last value has an explicit
    // length of 10, 3 + 1 + 6 bytes, because a plain literal would end at the embedded nul.
    const std::pair<const char*, std::string> strings[] = {
        {"user_id", "1767052800"},
        {"user_comment", "床前明月光，疑是地上霜"},
        {"empty", ""},
        {"quote'; DROP TABLE settings; --", "it's \"quoted\""},
        {"with\nnewline", std::string("nul\0inside", 10)},
    };
    {
        lark::SqliteSettingsStore store(dir());
        for (const auto& [key, value] : integers) store.setIntegerForKey(key, value);
        for (const auto& [key, value] : strings) store.setStringForKey(key, value);
    }
    lark::SqliteSettingsStore reopened(dir());
    // 99 is none of the stored values, so a lost key cannot pass by returning its default.
    for (const auto& [key, value] : integers) EXPECT_EQ(reopened.getIntegerForKey(key, 99), value) << key;
    for (const auto& [key, value] : strings) EXPECT_EQ(reopened.getStringForKey(key, "default"), value) << key;
}

TEST_F(SettingsStoreTest, LaterWritesReplaceEarlierOnes)
{
    lark::SqliteSettingsStore store(dir());
    store.setIntegerForKey("appUseTime_new", 1);
    store.setIntegerForKey("appUseTime_new", 2);
    store.setStringForKey("user_comment", "first");
    store.setStringForKey("user_comment", "");
    EXPECT_EQ(store.getIntegerForKey("appUseTime_new", 0), 2);
    // An empty string is a stored value and not a removal, so the default must not come back.
    EXPECT_EQ(store.getStringForKey("user_comment", "default"), "");
}

// Every set is committed when it returns: a second connection (another
// process in real life) sees it at once, with no flush or close.
TEST_F(SettingsStoreTest, EverySetIsVisibleToAnotherConnectionAtOnce)
{
    lark::SqliteSettingsStore writer(dir());
    lark::SqliteSettingsStore reader(dir());
    writer.setStringForKey("game637_userInput_author", "李白");
    EXPECT_EQ(reader.getStringForKey("game637_userInput_author", ""), "李白");
}

// One way to spoil a settings file. The function gets the database path and must leave the spoiled
// file there with no store open on it.
struct Damage {
    const char* name;
    void (*apply)(const std::string& path);
};

void PrintTo(const Damage& value, std::ostream* out)
{
    *out << value.name;
}

void overwriteWithText(const std::string& path)
{
    std::ofstream(path, std::ios::trunc) << "not a database at all";
}

void cutInHalf(const std::string& path)
{
    {
        // 400 values of 200 bytes, about 80000 bytes, spread the table over many pages. The block
        // closes the store before the file is cut.
        lark::SqliteSettingsStore store(fs::path(path).parent_path().string());
        for (int i = 0; i < 400; ++i) store.setStringForKey("key" + std::to_string(i), std::string(200, 'x'));
    }
    // The header at the start survives, but pages that the database refers to are gone.
    fs::resize_file(path, fs::file_size(path) / 2);
}

void scrambleAPage(const std::string& path)
{
    {
        lark::SqliteSettingsStore store(fs::path(path).parent_path().string());
        for (int i = 0; i < 400; ++i) store.setStringForKey("key" + std::to_string(i), std::string(200, 'x'));
    }
    std::fstream file(path, std::ios::in | std::ios::out | std::ios::binary);
    // With 4096-byte pages this is 10 bytes into the second page, and the 3000 bytes of junk end
    // at offset 7106, inside the same page. The first page with the file header stays intact, so
    // the damage does not show in the header.
    file.seekp(4096 + 10);
    const std::string junk(3000, '\x5a');
    file.write(junk.data(), static_cast<std::streamsize>(junk.size()));
}

class DamagedSettingsTest : public SettingsStoreTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedSettingsTest, DamagedFileIsSetAsideAndStoreStartsEmpty)
{
    GetParam().apply(dbPath());
    // Taken before any store opens the file, to check later that it was moved aside byte for byte.
    const std::string damagedBytes = readAll(dbPath());
    {
        lark::SqliteSettingsStore store(dir());
        EXPECT_EQ(store.setAsidePath(), dbPath() + ".damaged-1");
        // Two of the three damages wrote key1 beforehand, so the default shows that nothing is
        // carried over from the damaged file.
        EXPECT_EQ(store.getStringForKey("key1", "default"), "default");
        store.setIntegerForKey("savedItemNo", 4);
    }
    EXPECT_EQ(readAll(dbPath() + ".damaged-1"), damagedBytes);
    lark::SqliteSettingsStore reopened(dir());
    // The replacement file must open as healthy; setting it aside as well would lose the value
    // written above.
    EXPECT_EQ(reopened.setAsidePath(), "");
    EXPECT_EQ(reopened.getIntegerForKey("savedItemNo", 1), 4);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedSettingsTest,
                         ::testing::Values(Damage{"garbage", overwriteWithText}, Damage{"truncated", cutInHalf},
                                           Damage{"scrambledPage", scrambleAPage}),
                         [](const auto& info) { return std::string(info.param.name); });

// SQL that builds a valid database with an unsuitable "settings". Each one must show exactly one
// row, because the test counts it at the end.
struct Schema {
    const char* name;
    const char* sql;
};

void PrintTo(const Schema& value, std::ostream* out)
{
    *out << value.name;
}

class UnwritableSchemaTest : public SettingsStoreTest, public ::testing::WithParamInterface<Schema> {};

// A "settings" the store cannot write to is set aside whole, as a damaged
// file is, and the store starts empty and keeps what is set from then on.
TEST_P(UnwritableSchemaTest, StoreItCannotWriteIsSetAside)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath().c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, GetParam().sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    {
        lark::SqliteSettingsStore store(dir());
        EXPECT_EQ(store.setAsidePath(), dbPath() + ".damaged-1");
        store.setIntegerForKey("yszcAgree", 1);
    }
    lark::SqliteSettingsStore reopened(dir());
    EXPECT_EQ(reopened.setAsidePath(), "");
    EXPECT_EQ(reopened.getIntegerForKey("yszcAgree", 0), 1);

    ASSERT_EQ(sqlite3_open((dbPath() + ".damaged-1").c_str(), &db), SQLITE_OK);
    sqlite3_stmt* statement = nullptr;
    // The count also works on the view. One row means that the old content was kept and that
    // yszcAgree went to the new file.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT count(*) FROM settings;", -1, &statement, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(statement), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(statement, 0), 1) << "the set-aside file keeps its row";
    // The statement has to be finalized first, because sqlite3_close refuses to close a connection
    // that still has one.
    sqlite3_finalize(statement);
    sqlite3_close(db);
}

// Each schema hinders writing in its own way: without a primary key nothing makes a key unique, a
// view takes no inserts, an integer primary key rejects text keys, and the trigger aborts every
// insert.
INSTANTIATE_TEST_SUITE_P(
    Schemas, UnwritableSchemaTest,
    ::testing::Values(
        Schema{"noPrimaryKey", "CREATE TABLE settings(key TEXT, value); INSERT INTO settings VALUES('user_id', '42');"},
        Schema{"view", "CREATE VIEW settings AS SELECT 'user_id' AS key, '42' AS value;"},
        Schema{"integerKey",
               "CREATE TABLE settings(key INTEGER PRIMARY KEY, value); INSERT INTO settings VALUES(1, 'x');"},
        Schema{"refusingTrigger",
               "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value);"
               "INSERT INTO settings VALUES('user_id', '42');"
               "CREATE TRIGGER refuse BEFORE INSERT ON settings BEGIN SELECT RAISE(ABORT, 'no'); END;"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsStoreTest, EachDamageGetsItsOwnSetAsideName)
{
    overwriteWithText(dbPath());
    {
        // Opening the store is enough to move the first damaged file to .damaged-1, which frees
        // the name for the second.
        lark::SqliteSettingsStore store(dir());
    }
    overwriteWithText(dbPath());
    lark::SqliteSettingsStore store(dir());
    EXPECT_EQ(store.setAsidePath(), dbPath() + ".damaged-2");
    EXPECT_TRUE(fs::exists(dbPath() + ".damaged-1"));
}

TEST_F(SettingsStoreTest, UnusableFolderGivesDefaultsWithoutCrashing)
{
    // A regular file is given where the store expects a folder, so no database can be created
    // beneath it.
    const std::string notADir = dir() + "plain-file";
    std::ofstream(notADir) << "x";
    lark::SqliteSettingsStore store(notADir);
    store.setIntegerForKey("savedItemNo", 3);
    store.setStringForKey("user_id", "7");
    // The sets above are dropped and not held in memory, so even the same store answers with the
    // defaults.
    EXPECT_EQ(store.getIntegerForKey("savedItemNo", 1), 1);
    EXPECT_EQ(store.getStringForKey("user_id", ""), "");
    EXPECT_EQ(readAll(notADir), "x");
}

// A child process writes two keys, reports them done, then writes without
// pause until it is killed in the middle of some write. Nothing written
// before the kill is lost and the file is not damaged.
TEST_F(SettingsStoreTest, WriteKilledHalfwayLosesNothingWrittenBefore)
{
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    // The fork comes before this process opens a store, since an SQLite connection must not be
    // carried across a fork.
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        lark::SqliteSettingsStore store(dir());
        store.setStringForKey("user_id", "1767052800");
        store.setIntegerForKey("savedItemNo", 3);
        char done = 1;
        // The byte is sent only after both sets have returned, so the parent knows they are done.
        // _exit ends the child without running the test's cleanup, which would remove the folder
        // the parent still uses.
        if (::write(ready[1], &done, 1) != 1) ::_exit(1);
        // Cycles through 50 keys with values of 4000 to 4096 bytes, so after the first round
        // existing rows are rewritten with changing sizes.
        for (int i = 0;; ++i) store.setStringForKey("churn" + std::to_string(i % 50), std::string(4000 + i % 97, 'c'));
    }
    ::close(ready[1]);
    char done = 0;
    // The parent has closed its own copy of the write end, so if the child dies early this returns
    // 0 and does not block forever.
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // Confirms that the child was ended by a signal and had not already exited by itself, which
    // would leave the case untested.
    ASSERT_TRUE(WIFSIGNALED(status));

    lark::SqliteSettingsStore store(dir());
    EXPECT_EQ(store.setAsidePath(), "");
    EXPECT_EQ(store.getStringForKey("user_id", ""), "1767052800");
    EXPECT_EQ(store.getIntegerForKey("savedItemNo", 1), 3);
}

// A folder that takes no write (a read-only mount, where the test may make
// one): the values stored before are read as they stand and sets change
// nothing, whatever characters the folder's name holds.
TEST_F(SettingsStoreTest, AReadOnlyFolderStillGivesTheStoredValues)
{
    // In the second name ?, # and % have a special meaning in an SQLite URI, so a path placed in
    // one without escaping would point to another file.
    for (const char* name : {"plain", "odd?name#with%marks"}) {
        SCOPED_TRACE(name);
        const std::string folder = dir() + name;
        fs::create_directories(folder);
        // Mounting needs privileges that the test may lack, in which case it is skipped.
        if (::mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=1m") != 0) GTEST_SKIP() << "no tmpfs here";
        {
            lark::SqliteSettingsStore store(folder);
            store.setStringForKey("user_id", "1712345678");
            store.setIntegerForKey("appUseTime_new", 4);
        }
        // The store has to be closed by now: a remount to read-only is refused while a file is
        // open for writing.
        ASSERT_EQ(::mount("tmpfs", folder.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr), 0);
        {
            lark::SqliteSettingsStore store(folder);
            EXPECT_TRUE(store.readOnly());
            EXPECT_EQ(store.getStringForKey("user_id", ""), "1712345678");
            store.setIntegerForKey("appUseTime_new", 5);
            // The set to 5 had no effect, so the 4 stored before the remount is still returned.
            EXPECT_EQ(store.getIntegerForKey("appUseTime_new", 0), 4);
        }
        ::umount2(folder.c_str(), MNT_DETACH);
    }
}
