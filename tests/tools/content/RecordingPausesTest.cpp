#include "tools/content/RecordingPauses.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <string>

#include "engine/testing/TempDir.h"

namespace {

using versolark::content::findPauses;
using versolark::content::Pause;

constexpr int kRate = 8000;

// "s" a tenth of a second of sound at `level`, "." a tenth of silence,
// "n" a tenth of faint noise (-50 dB).
std::vector<float> pattern(const std::string& tenths, float level = 0.5f)
{
    std::vector<float> samples;
    for (char c : tenths)
        for (int i = 0; i < kRate / 10; ++i) {
            const float wave = std::sin(static_cast<float>(samples.size()) * 0.3f);
            samples.push_back(c == 's' ? level * wave : c == 'n' ? 0.003f * wave : 0.0f);
        }
    return samples;
}

struct Case {
    const char* tenths;
    float level;
    std::vector<Pause> pauses;
};

class FindPausesTest : public testing::TestWithParam<Case> {};

TEST_P(FindPausesTest, FindsTheSilencesBetweenSounds)
{
    const std::vector<Pause> found = findPauses(pattern(GetParam().tenths, GetParam().level), kRate);
    ASSERT_EQ(found.size(), GetParam().pauses.size()) << GetParam().tenths;
    for (std::size_t i = 0; i < found.size(); ++i) {
        EXPECT_NEAR(found[i].start, GetParam().pauses[i].start, 0.021) << GetParam().tenths;
        EXPECT_NEAR(found[i].end, GetParam().pauses[i].end, 0.021) << GetParam().tenths;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FindPausesTest,
                         testing::Values(
                             // Silence before the first sound and after the last is no pause.
                             Case{"...sssss.......sssss....", 0.5f, {{0.8, 1.5}}},
                             // A short gap (a comma) is no pause.
                             Case{"sssss.....sssss", 0.5f, {}},
                             // Faint noise counts as silence; a quiet recording is judged by its own level.
                             Case{"sssnnnnnnnsss......sss", 0.5f, {{0.3, 1.0}, {1.3, 1.9}}},
                             Case{"sss.......sss", 0.02f, {{0.3, 1.0}}}, Case{"", 0.5f, {}},
                             Case{"..........", 0.5f, {}}));

// The sample recordings break between title, author and verses: one pause
// more than the poem has lines, found in every one of them.
TEST(SampleRecordingPausesTest, EverySampleRecordingHasAPauseBetweenEachOfItsParts)
{
    for (const char* collection : {"gushici", "gushigequ"}) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open_v2((std::string(VERSOLARK_ASSETS_DIR) + "/" + collection + ".db").c_str(), &db,
                                  SQLITE_OPEN_READONLY, nullptr),
                  SQLITE_OK);
        sqlite3_stmt* rows = nullptr;
        ASSERT_EQ(sqlite3_prepare_v2(db,
                                     "select s.id, length(d_content) - length(replace(d_content, '#', '')) + 2,"
                                     " (select count(*) from t_recording_pauses p where p.fk_shici_id = s.id)"
                                     " from t_shici s where d_filename <> ''",
                                     -1, &rows, nullptr),
                  SQLITE_OK);
        int poems = 0;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            ++poems;
            EXPECT_EQ(sqlite3_column_int(rows, 2), sqlite3_column_int(rows, 1))
                << collection << " poem " << sqlite3_column_int(rows, 0);
        }
        EXPECT_GT(poems, 50);
        sqlite3_finalize(rows);
        sqlite3_close(db);
    }
}

TEST(StoreRecordingPausesTest, ARecordingThatIsMissingOrNotMp3GetsNoRows)
{
    lark::testing::TempDir dir;
    const std::string db = dir.path() + "content.db";
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
    sqlite3_close(raw);
    const std::string notMp3 = dir.path() + "text.mp3";
    FILE* file = std::fopen(notMp3.c_str(), "w");
    std::fputs("not a recording", file);
    std::fclose(file);
    versolark::content::storeRecordingPauses(db, {{1, dir.path() + "missing.mp3"}, {2, notMp3}});
    ASSERT_EQ(sqlite3_open(db.c_str(), &raw), SQLITE_OK);
    sqlite3_stmt* count = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(raw, "select count(*) from t_recording_pauses", -1, &count, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 0);
    sqlite3_finalize(count);
    sqlite3_close(raw);
}

}  // namespace
