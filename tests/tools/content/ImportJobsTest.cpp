// An import on any number of threads writes the same database: the poems in
// the same order with the same pinyin, and search tables, filled in parts on
// the workers, that find the same poems.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <nlohmann/json.hpp>

#include "data/ResourcesDbSqliteManager.h"
#include "poems/PoemModuleDescriptor.h"
#include "poems/PoemQueries.h"
#include "tests/tools/content/ContentTestSupport.h"
#include "tools/content/SyntheticChinesePoetry.h"

namespace versolark::content {
namespace {

using testing::TempDir;

// Every row of every statement, one line each.
std::vector<std::string> dump(const std::filesystem::path& db, const std::vector<std::string>& statements)
{
    sqlite3* handle = nullptr;
    EXPECT_EQ(sqlite3_open(db.c_str(), &handle), SQLITE_OK);
    std::vector<std::string> lines;
    for (const std::string& sql : statements) {
        sqlite3_stmt* stmt = nullptr;
        EXPECT_EQ(sqlite3_prepare_v2(handle, sql.c_str(), -1, &stmt, nullptr), SQLITE_OK) << sqlite3_errmsg(handle);
        int step;
        while ((step = sqlite3_step(stmt)) == SQLITE_ROW) {
            std::string line;
            for (int c = 0; c < sqlite3_column_count(stmt); ++c) {
                const auto* value = static_cast<const char*>(sqlite3_column_blob(stmt, c));
                line.append(value ? value : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, c))) += '|';
            }
            lines.push_back(std::move(line));
        }
        EXPECT_EQ(step, SQLITE_DONE) << sql << ": " << sqlite3_errmsg(handle);
        sqlite3_finalize(stmt);
    }
    sqlite3_close(handle);
    return lines;
}

// About 1,900 made-up Tang and Song shi in the package layout (four batches
// of the writer), a rank file for one poem file and an anthology repeating
// some poems of another, so the poems are numbered out of file order.
void writePackage(const TempDir& dir)
{
    const auto shi = dir.path() / "package/dist/quantangshi";
    writeSyntheticChinesePoetry(shi, {1600, 300});
    const auto song = nlohmann::json::parse(testing::readFile(shi / "poet.song.0.json"));
    nlohmann::json ranks = nlohmann::json::array(), anthology = nlohmann::json::array();
    for (std::size_t i = 0; i < song.size(); i += 3)
        ranks.push_back({{"author", song[i]["author"]}, {"title", song[i]["title"]}, {"baidu", (i * 37) % 1000}});
    for (std::size_t i = 5; i < song.size(); i += 50) anthology.push_back(song[i]);
    dir.write("package/dist/rank/poet/poet.song.rank.0.json", ranks.dump());
    dir.write("package/dist/quantangshi/唐诗三百首.json", anthology.dump());
}

TEST(ImportJobsTest, EveryNumberOfJobsWritesTheSamePoemsInTheSameOrderAndFindsTheSame)
{
    TempDir dir;
    writePackage(dir);
    const std::vector<std::string> tables = {
        "SELECT * FROM t_shici ORDER BY id",
        "SELECT * FROM t_author ORDER BY id",
        "SELECT * FROM t_pinyin_title_pairs ORDER BY code",
        "SELECT * FROM t_pinyin_content_pairs ORDER BY code",
        "SELECT * FROM t_pinyin_author ORDER BY id",
        "SELECT * FROM t_search_marks ORDER BY 1, 2, 3",
        "SELECT * FROM t_search_rows ORDER BY name",
        "SELECT id, hex(block) FROM t_search_chars_data WHERE id = 1",
    };
    // What the character tables hold, term by term, and that FTS5 finds
    // them whole.
    const std::vector<std::string> search = {
        "CREATE VIRTUAL TABLE temp.chars USING fts5vocab(main, 't_search_chars', 'row')",
        "SELECT * FROM temp.chars ORDER BY term",
        "INSERT INTO t_search_chars (t_search_chars) VALUES ('integrity-check')",
    };
    std::vector<std::string> reference, referenceSearch;
    std::vector<std::string> referenceFound;
    for (const char* jobs : {"1", "2", "7"}) {
        SCOPED_TRACE(std::string("--jobs ") + jobs);
        const auto folder = dir.path() / (std::string("jobs") + jobs);
        const auto run = testing::runImporter(
            {"--db", folder / "gushici.db", "--chinese-poetry-package", dir.path() / "package", "--jobs", jobs},
            dir.path() / "errors.txt");
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        const auto rows = dump(folder / "gushici.db", tables);
        const auto vocabulary = dump(folder / "gushici.db", search);
        ResourcesDbSqliteManager manager(folder.string() + "/");
        std::vector<std::string> found;
        for (const auto& boxes : {PoemSearch{"", "", "月"}, PoemSearch{"", "马", ""}, PoemSearch{"", "", "春风"}})
            for (const auto& row : poem_queries::searchList(manager, kRecitedPoemModule, boxes))
                found.push_back(row.at("id"));
        if (reference.empty()) {
            ASSERT_GT(rows.size(), 1900u);
            ASSERT_GT(found.size(), 1u);
            reference = rows;
            referenceSearch = vocabulary;
            referenceFound = found;
            continue;
        }
        EXPECT_TRUE(rows == reference) << "rows differ from --jobs 1";
        EXPECT_TRUE(vocabulary == referenceSearch) << "search tables differ from --jobs 1";
        EXPECT_EQ(found, referenceFound);
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            files.push_back(entry.path().filename().string());
        EXPECT_EQ(files, (std::vector<std::string>{"gushici.db"}))
            << "a part of the search tables or the poems set aside was left behind";
    }
}

}  // namespace
}  // namespace versolark::content
