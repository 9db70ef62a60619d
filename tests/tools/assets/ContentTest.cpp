// The sources under content/ and the generator that turns them into assets.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "tests/tools/assets/AssetLists.h"
#include "tools/assets/src/Content.h"
#include "tools/assets/src/ToneMarks.h"

namespace fs = std::filesystem;
using vsassets::markTones;

// The cases cover the rules one by one: in "iu" and "ui" the second vowel takes the mark, "v" and
// "ü" both give ü, tone 5 leaves the syllable bare, and syllables parted by a space are marked
// separately. The digit is gone from the result in each case.
TEST(ToneMarks, PlaceTheMarkOnTheVowelThatCarriesIt)
{
    const struct {
        const char* numbered;
        const char* marked;
    } cases[] = {{"xiao3 niao3", "xiǎo niǎo"},
                 {"gou3", "gǒu"},
                 {"liu4", "liù"},
                 {"gui1", "guī"},
                 {"nv3", "nǚ"},
                 {"lve4", "lüè"},
                 {"zi5", "zi"},
                 {"er2", "ér"},
                 {"shui3 guo3", "shuǐ guǒ"},
                 {"a1", "ā"},
                 {"yue4", "yuè"},
                 {"nü3", "nǚ"}};
    for (const auto& c : cases) EXPECT_EQ(markTones(c.numbered), c.marked) << c.numbered;
}

// The content is loaded once for the whole suite and shared through a static pointer that the
// suite owns. Tests must only read it, since a change would carry over into the tests that run
// after it.
class ContentSources : public testing::Test {
protected:
    static void SetUpTestSuite() { content = new vsassets::Content(vsassets::Content::load(VERSOLARK_CONTENT_DIR)); }
    static void TearDownTestSuite()
    {
        delete content;
        content = nullptr;
    }
    static vsassets::Content* content;
};
vsassets::Content* ContentSources::content = nullptr;

TEST_F(ContentSources, HoldNinetyEightDistinctCharactersInOrder)
{
    ASSERT_EQ(content->characters.size(), 98u);
    std::set<std::string> glyphs;
    for (std::size_t i = 0; i < content->characters.size(); ++i) {
        const auto& ch = content->characters[i];
        // Numbers start at 1 and follow the order of the records without gaps, so the record at
        // index 0 must carry number 1 and the last one 98.
        EXPECT_EQ(ch.number, static_cast<int>(i) + 1);
        // insert() reports false for a glyph already in the set, which is how a repeated character
        // is found.
        EXPECT_TRUE(glyphs.insert(ch.glyph).second) << ch.glyph << " twice";
        EXPECT_TRUE(ch.strokeCount() >= 1 && ch.strokeCount() <= 20) << ch.glyph;
        EXPECT_FALSE(ch.radical.empty() || ch.words.empty()) << ch.glyph;
    }
}

TEST_F(ContentSources, ShowTheSameReadingTheVoiceSpeaks)
{
    for (const auto& ch : content->characters) {
        // The reading is kept twice, with tone digits for the voice and with marks for display;
        // converting the first must give the second exactly.
        EXPECT_EQ(markTones(ch.voice), ch.pinyin) << ch.number << " " << ch.glyph;
        // One voice entry per example word.
        const auto words = std::count(ch.words.begin(), ch.words.end(), ' ') + 1;
        // Entries are counted by their separators, spaces for words and commas for voices. Two
        // words hold one space and so need one comma; a single word needs none.
        const auto voices = std::count(ch.wordsVoice.begin(), ch.wordsVoice.end(), ',') + 1;
        EXPECT_EQ(words, voices) << ch.glyph;
    }
}

TEST_F(ContentSources, HoldEveryPinyinItemWithWhatItsCardShows)
{
    const struct {
        int type;
        std::size_t count;
        bool tones, words;
    } types[] = {{1, 24, true, true}, {2, 23, false, true}, {3, 16, false, false}};
    // Each type has its own numbering from 1. Types with tones need exactly four of them and the
    // others none, while a type with words needs both a word and a description on each item.
    for (const auto& t : types) {
        const auto items = content->pinyinOfType(t.type);
        ASSERT_EQ(items.size(), t.count) << "type " << t.type;
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i]->number, static_cast<int>(i) + 1);
            EXPECT_EQ(items[i]->tones.size(), t.tones ? 4u : 0u) << items[i]->letters;
            EXPECT_EQ(!items[i]->word.empty() && !items[i]->description.empty(), t.words) << items[i]->letters;
        }
    }
}

class Generator : public testing::Test {
protected:
    // The process id keeps test processes running side by side out of each other's folder. Tests
    // in one process use the same path in turn, so TearDown has to clear it after each.
    fs::path scratch = fs::temp_directory_path() / ("assetgen_test_" + std::to_string(::getpid()));
    void TearDown() override { fs::remove_all(scratch); }

    // Runs the generator without a shell; returns its exit status and what it printed
    // on `stream` (2: errors, 1: output).
    static std::pair<int, std::string> run(const std::vector<std::string>& args, const fs::path& log, int stream = 2)
    {
        std::vector<char*> argv;
        // The argument pointers refer to the strings in this vector, so it must be filled
        // completely before they are taken: growing it later could move the strings. execv also
        // needs the closing null pointer.
        std::vector<std::string> all = {VERSOLARK_ASSETGEN};
        all.insert(all.end(), args.begin(), args.end());
        for (auto& a : all) argv.push_back(a.data());
        argv.push_back(nullptr);
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Only the chosen stream goes to the log; the other stays that of the test run. open()
            // creates the file but no folders, so callers make the scratch folder first. If the
            // generator can't be started, _exit(127) ends the child at once, without running the
            // cleanup of the test process it was copied from.
            const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            ::dup2(fd, stream);
            ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
            ::execv(argv[0], argv.data());
            ::_exit(127);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        // The log is read only after the child has ended, when its output is complete. A child
        // ended by a signal gives -1, which no ordinary exit status can equal.
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text.str()};
    }

    // Reads in binary so that nothing is translated; a file that can't be opened gives an empty
    // string.
    static std::string bytes(const fs::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

TEST_F(Generator, GivesTheSameBytesForTheSameSources)
{
    for (const char* dir : {"a", "b"}) {
        fs::create_directories(scratch / dir);
        // Both runs take the same shard, number 0 of 40, plus the texts, which keeps the test to a
        // part of the assets.
        const auto [status, log] = run({"--content", VERSOLARK_CONTENT_DIR, "--out", (scratch / dir).string(),
                                        "--shard", "0", "--shards", "40", "--texts"},
                                       scratch / "log.txt");
        ASSERT_EQ(status, 0) << log;
    }
    int compared = 0;
    for (const auto& entry : fs::recursive_directory_iterator(scratch / "a")) {
        if (!entry.is_regular_file()) continue;
        // The twin has the same path relative to its own output folder. If it is missing it reads
        // as empty, so it differs from a file that has content.
        const fs::path twin = scratch / "b" / fs::relative(entry.path(), scratch / "a");
        EXPECT_EQ(bytes(entry.path()), bytes(twin)) << entry.path().filename();
        ++compared;
    }
    // Without this lower bound, a generator that wrote nothing would pass, as the loop would
    // compare nothing.
    EXPECT_GT(compared, 10);
}

TEST_F(Generator, DrawsOnlyPicturesTheAppNames)
{
    // A picture outside the manifest would be a misspelt name that no screen ever loads.
    fs::create_directories(scratch);
    // The names are printed to standard output, hence stream 1 in place of the default for errors.
    const auto [status, printed] = run({"--content", VERSOLARK_CONTENT_DIR, "--list"}, scratch / "names.txt", 1);
    ASSERT_EQ(status, 0);
    const auto listed = assettest::readList(std::string(VERSOLARK_ASSET_LISTS) + "/manifest.txt");
    const std::set<std::string> manifest(listed.begin(), listed.end());
    std::istringstream names(printed);
    int drawn = 0;
    for (std::string name; std::getline(names, name); ++drawn) {
        // Animation and stroke pictures pass without being in the manifest, because how many there
        // are depends on the character's frame count.
        const bool laterFrame = name.starts_with("game301_") &&
                                (name.find("_anim") != std::string::npos || name.find("_stroke") != std::string::npos);
        EXPECT_TRUE(manifest.count(name) || laterFrame) << name;
    }
    EXPECT_GT(drawn, 900);
}

TEST_F(Generator, NamesTheFileAndLineOfABadRecordAndWritesNothing)
{
    fs::create_directories(scratch / "content");
    for (const char* name : {"characters.tsv", "pinyin.tsv", "strings.tsv"})
        fs::copy_file(fs::path(VERSOLARK_CONTENT_DIR) / name, scratch / "content" / name);
    // The row is appended as number 99, after the 98 real records. The expected 101 is its line in
    // the file, not its record number, so adding or removing lines in characters.tsv changes the
    // expected text.
    std::ofstream(scratch / "content" / "characters.tsv", std::ios::app) << "99\t猫\tmāo\tmao1\t犭\t11\n";
    const auto [status, log] =
        run({"--content", (scratch / "content").string(), "--out", (scratch / "out").string()}, scratch / "log.txt");
    EXPECT_NE(status, 0);
    EXPECT_NE(log.find("characters.tsv:101"), std::string::npos) << log;
    // The output folder isn't created by the test, so its absence shows that the generator stopped
    // before writing. The log lies beside it in the scratch folder for the same reason.
    EXPECT_FALSE(fs::exists(scratch / "out"));
}

TEST_F(Generator, NamesAMissingStrokeRecordAndWritesNothing)
{
    fs::create_directories(scratch / "content");
    // Here the whole content is copied, strokes included, so that the one file removed next is the
    // only difference from the real sources.
    fs::copy(VERSOLARK_CONTENT_DIR, scratch / "content", fs::copy_options::recursive);
    fs::remove(scratch / "content" / "strokes" / "家.json");
    const auto [status, log] =
        run({"--content", (scratch / "content").string(), "--out", (scratch / "out").string()}, scratch / "log.txt");
    EXPECT_NE(status, 0);
    // The message must give the path below the content folder, so a maintainer can see which
    // character lacks its strokes.
    EXPECT_NE(log.find("strokes/家.json"), std::string::npos) << log;
    EXPECT_FALSE(fs::exists(scratch / "out"));
}
