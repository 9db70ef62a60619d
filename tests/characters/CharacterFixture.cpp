/*
 * Gives the character tests a private asset folder, short ways to read what the app did, and
 * direct access to its record database. The constructor links the sample assets first, after which
 * single files can be replaced or removed without touching the samples. What happened is read back
 * from the harness's events, the pixels of the canvas and the tables. Each database helper opens
 * its own SQLite connection and closes it again, so it shares nothing with the app but the file.
 */
#include "tests/characters/CharacterFixture.h"

#include "engine/core/ConfigDictionary.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Files.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/core/TextureCache.h"
#include "engine/ui/Button.h"
#include "engine/ui/RenderTarget.h"

#include <sqlite3.h>

#include <filesystem>
#include <set>

namespace fs = std::filesystem;

namespace {

// Fills all bytes with one grey value and then sets each fourth byte, the alpha, to 255, so the
// picture is opaque. Without that second pass a value of 0 would give a fully transparent image.
lark::Image plainImage(int width, int height, std::uint8_t value)
{
    lark::Image image{width, height, {}};
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, value);
    for (std::size_t i = 3; i < image.rgba.size(); i += 4) image.rgba[i] = 255;
    return image;
}

// Runs one or more statements separated by semicolons. It returns void because ASSERT_EQ leaves
// the function with a plain return.
void exec(const std::string& dbPath, const std::string& sql)
{
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(dbPath.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // The error text stays null on success, which the message allows for and sqlite3_free accepts.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

std::string quoted(const std::string& text)
{
    return "'" + text + "'";
}

}  // namespace

// The harness takes the path of the asset folder, so assets has to be declared before app in the
// class: members are built in that order and destroyed in reverse, which also keeps the folder
// until the app is gone.
CharacterScreenTest::CharacterScreenTest() : app(assets.path(), {kWidth, kHeight})
{
    // The links must exist first; the brush image then takes the place of the one linked under its
    // name.
    linkSampleAssets();
    writeImage("point_black.png", 16, 16);
}

void CharacterScreenTest::linkSampleAssets()
{
    // Only the top level is linked, so a subfolder comes in as a single link to the sample folder.
    for (const fs::directory_entry& entry : fs::directory_iterator(VERSOLARK_ASSETS_DIR))
        fs::create_symlink(entry.path(), fs::path(assets.path()) / entry.path().filename());
}

void CharacterScreenTest::writeImage(const std::string& name, int width, int height)
{
    const fs::path path = fs::path(assets.path()) / name;
    // The link has to go first. Saving through it would overwrite the sample picture that all
    // tests share.
    fs::remove(path);
    ASSERT_TRUE(plainImage(width, height, 0).savePng(path.string())) << name;
}

void CharacterScreenTest::withoutStrokeData(int id)
{
    // Removes the link, not the sample file behind it. A character without stroke data is no
    // error, since remove just returns false then.
    fs::remove(fs::path(assets.path()) / ("game301_" + std::to_string(id) + "_strokes.txt"));
}

std::string CharacterScreenTest::screen()
{
    return app.host().currentScreenName();
}

std::string CharacterScreenTest::text(const std::string& key)
{
    return app.engine().config().getString(key);
}

std::vector<std::string> CharacterScreenTest::musicFiles()
{
    return app.eventValues("music", "file");
}

std::size_t CharacterScreenTest::effectCount(const std::string& file)
{
    std::size_t count = 0;
    // The comparison adds 1 for each effect that played this file and 0 for the others.
    for (const auto& entry : app.eventsOf("effect")) count += entry.get("file") == file;
    return count;
}

std::vector<std::string> CharacterScreenTest::writtenFiles()
{
    return app.eventValues("file_written", "path");
}

lark::ui::RenderTarget* CharacterScreenTest::canvas()
{
    return app.find<lark::ui::RenderTarget>();
}

// The set drops repeated columns and sorts them, so the first and last entries are the edges of
// the paint. A canvas must be on the screen.
std::vector<int> CharacterScreenTest::paintedColumns()
{
    const lark::Image pixels = canvas()->readPixels();
    std::set<int> columns;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.rgba[static_cast<std::size_t>((y * pixels.width + x) * 4 + 3)] > 0) columns.insert(x);
    return {columns.begin(), columns.end()};
}

std::vector<int> CharacterScreenTest::paintedRows()
{
    const lark::Image pixels = canvas()->readPixels();
    std::set<int> rowsFromBottom;
    for (int y = 0; y < pixels.height; ++y)
        for (int x = 0; x < pixels.width; ++x)
            if (pixels.rgba[static_cast<std::size_t>((y * pixels.width + x) * 4 + 3)] > 0)
                rowsFromBottom.insert(pixels.height - 1 - y);
    return {rowsFromBottom.begin(), rowsFromBottom.end()};
}

bool CharacterScreenTest::buttonEnabled(int tag)
{
    for (auto* button : app.findAll<lark::ui::Button>())
        if (button->getTag() == tag) return button->isEnabled();
    // Without this failure a missing button would look like a disabled one to a test that expects
    // false.
    ADD_FAILURE() << "no button with tag " << tag;
    return false;
}

std::string CharacterScreenTest::dbPath() const
{
    return app.dataDir() + "user_record.db3";
}

std::vector<RecordRow> CharacterScreenTest::rows(const std::string& table)
{
    std::vector<RecordRow> out;
    // Opening a missing file would make SQLite create it, so the check keeps a mere look from
    // leaving a database behind. It also gives an empty result while breakDb's folder stands
    // there.
    if (!fs::is_regular_file(dbPath())) return out;
    sqlite3* db = nullptr;
    if (sqlite3_open(dbPath().c_str(), &db) != SQLITE_OK) return out;
    // Only this table has a font_type column. Selecting a constant 0 in its place for the others
    // keeps the column positions the same for the reading loop.
    const bool typed = table == "t_font_game404";
    const std::string sql = std::string("select id, ") + (typed ? "font_type" : "0") +
                            ", font_index, font_title, file_path from " + table + " order by id";
    sqlite3_stmt* statement = nullptr;
    // If the table is missing, preparing fails and the statement stays null; finalizing null does
    // nothing, and the result is empty.
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) == SQLITE_OK) {
        while (sqlite3_step(statement) == SQLITE_ROW) {
            const auto textAt = [&](int i) {
                // A NULL column comes back as a null pointer and is turned into an empty string.
                // The text is copied at once because the next step invalidates the pointer.
                const unsigned char* t = sqlite3_column_text(statement, i);
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            out.push_back({sqlite3_column_int(statement, 0), sqlite3_column_int(statement, 1),
                           sqlite3_column_int(statement, 2), textAt(3), textAt(4)});
        }
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return out;
}

// Creates the table if needed, so rows can be put in before the app has ever opened its database.
// The NULL id lets SQLite number the rows itself, in the order they are inserted.
void CharacterScreenTest::insert301(int index, const std::string& title, const std::string& path)
{
    exec(dbPath(),
         "create table if not exists t_font_game301(id integer primary key autoincrement,font_index integer,"
         "font_title text,file_path text);insert into t_font_game301 values(NULL," +
             std::to_string(index) + "," + quoted(title) + "," + quoted(path) + ")");
}

// Works like insert301, with the type as an extra column. The values carry no column names, so
// their order must match the table's.
void CharacterScreenTest::insert404(int type, int index, const std::string& title, const std::string& path)
{
    exec(dbPath(),
         "create table if not exists t_font_game404(id integer primary key autoincrement,font_type integer,"
         "font_index integer,font_title text,file_path text);insert into t_font_game404 values(NULL," +
             std::to_string(type) + "," + std::to_string(index) + "," + quoted(title) + "," + quoted(path) + ")");
}

std::string CharacterScreenTest::writeDrawing(const std::string& name)
{
    const std::string path = app.dataDir() + name;
    // A fully transparent picture of the window's size: 800 x 480 pixels of four bytes, 1536000
    // zeros.
    lark::Image image{static_cast<int>(kWidth), static_cast<int>(kHeight), {}};
    image.rgba.assign(static_cast<std::size_t>(kWidth * kHeight * 4), 0);
    EXPECT_TRUE(image.savePng(path));
    return path;
}

void CharacterScreenTest::breakDb()
{
    // The file must go first, as a folder cannot be created where a file of that name stands. Its
    // rows are lost with it.
    fs::remove(dbPath());
    fs::create_directory(dbPath());
}

void CharacterScreenTest::repairDb()
{
    // Works because the folder is empty. It leaves no database at all, not the one that was there
    // before breakDb.
    fs::remove(dbPath());
}

// Cuts the texture key down to its file name, so tests need not know the asset folder. A null
// sprite gives an empty string, which lets callers pass the result of a cast directly.
std::string CharacterScreenTest::imageOf(const lark::Sprite* sprite)
{
    if (!sprite || !sprite->getTexture()) return "";
    return fs::path(sprite->getTexture()->key()).filename().string();
}
