// A data folder in which someone planted links at the names of the files the
// stores write: every store keeps working, and the files the links name,
// outside the folder, keep every byte.
#include "data/DrawingSaveJournal.h"
#include "data/SqliteManager.h"
#include "engine/services/SqliteSettingsStore.h"
#include "engine/testing/TempDir.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>

namespace fs = std::filesystem;

namespace {

// The drawing tables of the app's modules, as those modules describe them.
const DrawingTable kCharacterDrawings{"t_font_game301", false, true};
const DrawingTable kPinyinDrawings{"t_font_game404", true, false};
const DrawingTable kDrawingTables[] = {kCharacterDrawings, kPinyinDrawings};

std::string readAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Store {
    const char* name;
    // Writes through the store in `folder`; true when what it wrote reads back.
    std::function<bool(const std::string& folder)> writeAndReadBack;
};

bool settingsKept(const std::string& folder)
{
    {
        lark::SqliteSettingsStore store(folder);
        store.setStringForKey("user_id", "42");
    }
    return lark::SqliteSettingsStore(folder).getStringForKey("user_id", "") == "42";
}

bool recordKept(const std::string& folder)
{
    SqliteManager records(kDrawingTables, folder);
    if (!records.openOrCreateSqliteDatebase()) return false;
    records.createTable(kCharacterDrawings);
    return records.insertDrawing(kCharacterDrawings, 0, 3, "山", folder + "image_1_1.png") &&
           records.rowsNaming(folder + "image_1_1.png") == 1;
}

bool journalKept(const std::string& folder)
{
    const DrawingSaveJournal journal(folder);
    if (!journal.begin(folder + "image_1_1.png")) return false;
    const bool written = fs::is_regular_file(fs::symlink_status(folder + "drawing_save.pending"));
    journal.end();
    return written && !fs::exists(fs::symlink_status(folder + "drawing_save.pending"));
}

}  // namespace

TEST(PlantedLinksTest, NoStoreWritesThroughALinkFoundInItsFolder)
{
    struct Case {
        const char* planted;
        bool (*kept)(const std::string&);
    };
    const Case cases[] = {
        {"settings.db", settingsKept},
        {"settings.db-wal", settingsKept},
        {"settings.db-journal", settingsKept},
        {"settings.db-shm", settingsKept},
        {"user_record.db3", recordKept},
        {"user_record.db3-journal", recordKept},
        {"user_record.db3-wal", recordKept},
        {"drawing_save.pending", journalKept},
        {"drawing_save.pending.partial", journalKept},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.planted);
        lark::testing::TempDir data, elsewhere;
        const fs::path outside = elsewhere.file("diary.db");
        // A database of someone else's, which SQLite would gladly write to.
        {
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(outside.c_str(), &db), SQLITE_OK);
            sqlite3_exec(db, "create table diary(day, text); insert into diary values(1, 'rain');", nullptr, nullptr,
                         nullptr);
            sqlite3_close(db);
        }
        const std::string before = readAll(outside);
        fs::create_symlink(outside, data.file(c.planted));
        EXPECT_TRUE(c.kept(data.path()));
        EXPECT_EQ(readAll(outside), before);
    }
}
