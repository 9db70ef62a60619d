// The packaged sample databases and their recordings, as built into the asset folder.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/tools/content/ContentTestSupport.h"

namespace versolark::content {
namespace {

// Checks the packaged databases and recordings in the asset folder against the limits in a Sample
// row. Each test runs once per row and fetches its poems through the fixture's query, in the order
// it asks for. Nothing here creates the assets, so they must be built before the tests run.
const std::filesystem::path kAssets = VERSOLARK_ASSETS_DIR;

struct Sample {
    const char* db;
    const char* folder;
    std::size_t minRecorded;
    std::size_t minPoems;
    // True demands at least one poem without a recording; false demands that there is none.
    bool someWithoutRecording;
};

void PrintTo(const Sample& s, std::ostream* os)
{
    *os << s.db;
}

class SampleDatabaseTest : public ::testing::TestWithParam<Sample> {
protected:
    // The left join keeps a poem whose author is missing, so it reaches the checks instead of
    // dropping out of the result.
    std::vector<testing::Row> poems(const std::string& order) const
    {
        return testing::queryPoems(
            kAssets / GetParam().db,
            "select * from t_shici s left join t_author a on s.fk_author_id = a.id order by " + order);
    }
};

TEST_P(SampleDatabaseTest, HoldsEnoughPoemsWithEveryTextFilled)
{
    const auto rows = poems("s.id");
    const auto recorded =
        std::count_if(rows.begin(), rows.end(), [](const auto& r) { return !r.at("d_filename").empty(); });
    EXPECT_GE(rows.size(), GetParam().minPoems);
    EXPECT_GE(static_cast<std::size_t>(recorded), GetParam().minRecorded);
    EXPECT_EQ(static_cast<std::size_t>(recorded) < rows.size(), GetParam().someWithoutRecording);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.at("id") + " " + r.at("d_title"));
        for (const char* column : {"d_title", "d_title_py", "d_content", "d_content_py", "d_yiwen", "d_zhushi",
                                   "d_shangxi", "d_name", "d_name_py", "d_jianjie"})
            EXPECT_FALSE(r.at(column).empty()) << column;
        const auto& text = r.at("d_content");
        const auto& pinyin = r.at("d_content_py");
        // # separates verses, so equal counts mean that each verse has its line of pinyin.
        EXPECT_EQ(std::count(text.begin(), text.end(), '#'), std::count(pinyin.begin(), pinyin.end(), '#'));
    }
}

TEST_P(SampleDatabaseTest, IdsAreNotInFileNameOrder)
{
    // If ids rose along with file names, code that sorted by the wrong one of the two would go
    // unnoticed with these samples.
    std::vector<int> ids;
    for (const auto& r : poems("s.d_filename")) ids.push_back(std::stoi(r.at("id")));
    EXPECT_FALSE(std::is_sorted(ids.begin(), ids.end()));
}

TEST_P(SampleDatabaseTest, EveryRecordingIsARealMp3)
{
    for (const auto& r : poems("s.id")) {
        // An empty name stands for a poem without a recording, so there is no file to measure.
        if (r.at("d_filename").empty()) continue;
        const auto file = kAssets / GetParam().folder / (r.at("d_filename") + ".mp3");
        EXPECT_GT(testing::mp3Seconds(file), 3.0) << file;
    }
}

// Test names may not contain a dot, so the suffix comes from the folder and not from the database
// name.
INSTANTIATE_TEST_SUITE_P(Assets, SampleDatabaseTest,
                         ::testing::Values(Sample{"gushigequ.db", "gushigequ", 40, 40, false},
                                           Sample{"gushici.db", "gushici", 1, 60, true}),
                         [](const auto& info) { return std::string(info.param.folder); });

}  // namespace
}  // namespace versolark::content
