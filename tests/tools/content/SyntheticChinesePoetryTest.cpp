// The made-up files in the public collection's layouts, and their import.
#include <gtest/gtest.h>

#include "tests/tools/content/ContentTestSupport.h"
#include "tools/content/ChinesePoetryReader.h"
#include "tools/content/ContentDatabase.h"
#include "tools/content/SyntheticChinesePoetry.h"

namespace versolark::content {
namespace {

using testing::query;
using testing::TempDir;

// Takes made-up files through the whole import: writeSyntheticChinesePoetry writes them,
// readChinesePoetry turns them into a collection, writeContentDatabase stores it, and one query
// sums up the result. The second test stays with the written files and compares two runs.
TEST(SyntheticChinesePoetryTest, FilesInTheCollectionsLayoutsImportWhole)
{
    TempDir dir;
    const auto folder = dir.path() / "json";
    // File names step by 1000, so the 1100 ci need ci.song.0.json and ci.song.1000.json.
    const auto written = writeSyntheticChinesePoetry(folder, {2500, 1100});
    EXPECT_EQ(written.poemFiles, 6u);
    EXPECT_EQ(written.authorFiles, 3u);
    EXPECT_EQ(written.repeats, 1u);

    ChinesePoetrySources sources;
    for (const char* name : {"poet.tang.0.json", "poet.song.0.json", "poet.song.1000.json", "poet.song.2000.json",
                             "ci.song.0.json", "ci.song.1000.json"})
        sources.poemFiles.push_back(folder / name);
    // authors.song.json and author.song.json are two different files, and both are needed.
    for (const char* name : {"authors.tang.json", "authors.song.json", "author.song.json"})
        sources.authorFiles.push_back(folder / name);
    const auto imported = readChinesePoetry(sources, {false, 3, {}});
    EXPECT_TRUE(imported.refused.empty()) << describeImport(imported);
    EXPECT_EQ(imported.duplicates, written.repeats);
    const auto db = dir.path() / "gushici.db";
    writeContentDatabase(imported.collection, db);

    // Each sum adds 1 for a row where its condition holds. The left join keeps poems without an
    // author, which an inner join would hide from the orphan count.
    const auto counts = query(db,
                              "select count(*) as poems, sum(a.id is null) as orphans, sum(a.d_jianjie = '') as "
                              "silent, sum(s.d_title like '%·%') as ci, sum(s.d_content like '%風%' or s.d_title "
                              "like '%風%' or a.d_name like '%風%') as traditional, sum(s.d_content like '%风%') as "
                              "simplified from t_shici s left join t_author a on s.fk_author_id = a.id")
                            .at(0);
    // 2500 poems and 1100 ci make 3600, less the one repeat that the reader drops.
    EXPECT_EQ(counts.at("poems"), "3599");
    EXPECT_EQ(counts.at("orphans"), "0");
    EXPECT_EQ(counts.at("silent"), "0");
    EXPECT_EQ(counts.at("ci"), "1100");
    EXPECT_EQ(counts.at("traditional"), "0");
    // Proves that the character does occur, so the zero for its traditional form comes from
    // conversion and not from its absence.
    EXPECT_NE(counts.at("simplified"), "0");
}

TEST(SyntheticChinesePoetryTest, SameCountsGiveSameFiles)
{
    TempDir dir;
    // Both runs get the same counts but separate folders, so that neither overwrites the other.
    writeSyntheticChinesePoetry(dir.path() / "a", {1200, 30});
    writeSyntheticChinesePoetry(dir.path() / "b", {1200, 30});
    for (const char* name : {"poet.song.0.json", "ci.song.0.json", "authors.tang.json"})
        EXPECT_EQ(testing::readFile(dir.path() / "a" / name), testing::readFile(dir.path() / "b" / name)) << name;
}

}  // namespace
}  // namespace versolark::content
