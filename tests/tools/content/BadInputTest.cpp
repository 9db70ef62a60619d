// The importer executable on bad sources: it fails with an error naming the file
// and the record, and leaves no database behind.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "tests/tools/content/ContentTestSupport.h"

namespace versolark::content {
namespace {

using nlohmann::json;
using testing::TempDir;

// Poems refer to their author by name, not by id, so this name has to match the one in validPoem.
json validAuthors()
{
    return json::parse(R"({"authors": [{"id": 7, "name": "李白", "name_py": "lǐ bái", "biography": "诗人。"}]})");
}

// Only the id and the recording name depend on the argument, so poems with different ids can share
// a source without clashing. Two verses face two lines of pinyin; a case that removes one of them
// breaks that balance.
json validPoem(int id)
{
    return {{"id", id},
            {"title", "静夜思"},
            {"title_py", "jìng yè sī"},
            {"author", "李白"},
            {"text", {"床前明月光，", "疑是地上霜。"}},
            {"text_py", {"chuáng qián míng yuè guāng,", "yí shì dì shàng shuāng."}},
            {"translation", "月光"},
            {"notes", "疑：好像。"},
            {"appreciation", "思乡。"},
            {"recording", "jingyesi_" + std::to_string(id)}};
}

// One way to damage a valid pair of sources. spoil changes the texts in place before they are
// written to disk, and every fragment in expected has to appear in the importer's error output.
struct BadSource {
    const char* name;
    std::function<void(std::string& authors, std::string& poems)> spoil;
    std::vector<std::string> expected;  // fragments the error must contain
};

// GoogleTest finds this by name lookup and prints the case's name instead of the raw bytes of the
// struct.
void PrintTo(const BadSource& s, std::ostream* os)
{
    *os << s.name;
}

// The result is well-formed JSON again, so this serves faults of content. Faults of syntax have to
// be made on the text itself.
void edit(std::string& text, const std::function<void(json&)>& change)
{
    json doc = json::parse(text);
    change(doc);
    text = doc.dump();
}

// Messages count records from 1 while the code indexes from 0, so poems[1] is "poem 2". The id in
// brackets is the one in the spoiled file: the duplicate case expects "poem 2 (id 1)", not id 4.
// Where the id itself has the wrong type, only the position is expected. The number 1e999 is
// inserted as text because it does not fit a double, and edit would already throw on parsing it.
const BadSource kBadSources[] = {
    {"MalformedPoems",
     [](std::string&, std::string& p) { p = p.substr(0, p.size() / 2); },
     {"poems.json", "malformed JSON", "line"}},
    {"MalformedAuthors", [](std::string& a, std::string&) { a += ","; }, {"authors.json", "malformed JSON"}},
    {"NumberBeyondDouble",
     [](std::string&, std::string& p) { p.insert(p.find('{') + 1, "\"huge\": 1e999, "); },
     {"poems.json", "malformed JSON", "number overflow"}},
    {"MissingPoemField",
     [](std::string&, std::string& p) { edit(p, [](json& d) { d["poems"][1].erase("translation"); }); },
     {"poems.json", "poem 2 (id 4)", "missing field \"translation\""}},
    {"MissingAuthorField",
     [](std::string& a, std::string&) { edit(a, [](json& d) { d["authors"][0].erase("biography"); }); },
     {"authors.json", "author 1 (id 7)", "missing field \"biography\""}},
    {"UnknownAuthor",
     [](std::string&, std::string& p) { edit(p, [](json& d) { d["poems"][0]["author"] = "王维"; }); },
     {"poems.json", "poem 1 (id 1)", "unknown author \"王维\""}},
    {"VerseCountsDiffer",
     [](std::string&, std::string& p) { edit(p, [](json& d) { d["poems"][1]["text_py"].erase(1); }); },
     {"poems.json", "poem 2 (id 4)", "different verse counts"}},
    {"DuplicateId",
     [](std::string&, std::string& p) { edit(p, [](json& d) { d["poems"][1]["id"] = 1; }); },
     {"poems.json", "poem 2 (id 1)", "duplicate id"}},
    {"RecordingNameWithPath",
     [](std::string&, std::string& p) { edit(p, [](json& d) { d["poems"][0]["recording"] = "../x"; }); },
     {"poems.json", "poem 1 (id 1)", "\"recording\""}},
    {"IdOfWrongType",
     [](std::string&, std::string& p) { edit(p, [](json& d) { d["poems"][1]["id"] = "4"; }); },
     {"poems.json", "poem 2", "\"id\" must be an integer"}},
    {"NoPoemsArray", [](std::string&, std::string& p) { p = R"({"poem": []})"; }, {"poems.json", "\"poems\""}},
};

class BadInputTest : public ::testing::TestWithParam<BadSource> {};

// Starts from two valid sources and applies one fault, so the error can only come from that fault.
// The poems have ids 1 and 4, which keeps a record's position distinct from its id in the
// messages.
TEST_P(BadInputTest, FailsNamingFileAndRecordAndWritesNoDatabase)
{
    TempDir dir;
    std::string authors = validAuthors().dump();
    std::string poems = json{{"poems", {validPoem(1), validPoem(4)}}}.dump();
    GetParam().spoil(authors, poems);
    const auto authorsFile = dir.write("authors.json", authors);
    const auto poemsFile = dir.write("poems.json", poems);
    // The folder out does not exist yet, so the test can tell whether the importer created
    // anything on the way to the database.
    const auto db = dir.path() / "out" / "poems.db";

    const auto run = testing::runImporter(
        {"--db", db, "--authors", authorsFile, "--poems", poemsFile, "--recordings", dir.path() / "rec"},
        dir.path() / "errors.txt");

    // Status 1 means the work failed; a wrong command line gives 2, as
    // RejectsMixedOrMissingSources checks.
    EXPECT_EQ(run.exitCode, 1);
    for (const auto& fragment : GetParam().expected)
        EXPECT_NE(run.errors.find(fragment), std::string::npos) << "missing \"" << fragment << "\" in: " << run.errors;
    // Looks at the folder rather than the database, so a leftover temporary file or an empty
    // folder fails the test too.
    EXPECT_FALSE(std::filesystem::exists(db.parent_path())) << "something was written";
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "rec"));
}

// The case's name becomes part of the test's name, so it must be unique in the table and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Sources, BadInputTest, ::testing::ValuesIn(kBadSources),
                         [](const auto& info) { return std::string(info.param.name); });

// What can stand at a source's path besides a file: each refused at once,
// named, with no database written; a pipe is never waited on and a device that
// never ends is never read into memory.
TEST(ImporterToolTest, APipeOrADeviceAsASourceIsRefused)
{
    TempDir dir;
    const auto authorsFile = dir.write("authors.json", validAuthors().dump());
    const auto poemsFile = dir.write("poems.json", json{{"poems", {validPoem(1)}}}.dump());
    const auto pipe = dir.path() / "pipe.json";
    // Nothing opens the pipe for writing, so a plain blocking open for reading would hang the
    // importer and this test with it.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const auto db = dir.path() / "out" / "poems.db";
    // Both ways of naming sources are tried, the authors and poems pair and a single
    // --chinese-poetry file, each once with the pipe and once with the endless device. In the
    // first two runs the other source is valid, which leaves the special file as the only reason
    // to refuse.
    const std::vector<std::vector<std::string>> runs = {
        {"--authors", pipe, "--poems", poemsFile},
        {"--authors", authorsFile, "--poems", "/dev/zero"},
        {"--chinese-poetry", pipe},
        {"--chinese-poetry", "/dev/zero"},
    };
    for (const auto& sources : runs) {
        std::vector<std::string> args = {"--db", db};
        args.insert(args.end(), sources.begin(), sources.end());
        const auto run = testing::runImporter(args, dir.path() / "errors.txt");
        EXPECT_EQ(run.exitCode, 1) << sources.back();
        EXPECT_NE(run.errors.find("not a regular file"), std::string::npos) << run.errors;
        EXPECT_FALSE(std::filesystem::exists(db)) << sources.back();
    }
}

// The whole path with good input: the recording name from the poem is stored in the database
// without an extension, and the same name with .mp3 is the file in the recordings folder.
TEST(ImporterToolTest, ValidSourcesGiveDatabaseAndRecordings)
{
    TempDir dir;
    const auto db = dir.path() / "poems.db";
    const auto run = testing::runImporter({"--db", db, "--authors", dir.write("authors.json", validAuthors().dump()),
                                           "--poems", dir.write("poems.json", json{{"poems", {validPoem(1)}}}.dump()),
                                           "--recordings", dir.path() / "rec", "--jobs", "2"},
                                          dir.path() / "errors.txt");
    // Fatal, with the importer's errors shown, because the checks below need the database and the
    // recording.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(testing::query(db, "select d_filename from t_shici").at(0).at("d_filename"), "jingyesi_1");
    // More than two seconds of decoded sound shows that the file holds a recording, not merely a
    // header.
    EXPECT_GT(testing::mp3Seconds(dir.path() / "rec" / "jingyesi_1.mp3"), 2.0);
}

// A plain file stands where the database's folder would have to be, so the folder cannot be
// created. Synthetic poems need no source files, which leaves the target as the only thing that
// can fail.
TEST(ImporterToolTest, UnwritableTargetFailsWithItsPath)
{
    TempDir dir;
    const auto blocker = dir.write("blocker", "a file where a folder should be");
    const auto run =
        testing::runImporter({"--db", blocker / "poems.db", "--synthetic", "5"}, dir.path() / "errors.txt");
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_NE(run.errors.find(blocker.string()), std::string::npos) << run.errors;
    // Only the blocker and the captured error output may remain, so a partial database left
    // elsewhere in the folder would show up here.
    EXPECT_EQ(dir.files(), (std::vector<std::string>{"blocker", "errors.txt"}));
}

// The rules behind the cases: --db is required, and so is a source; kinds of source cannot be
// combined; the synthetic count must be a number; --poems needs --authors; and
// --chinese-poetry-ranks does not go with a package. The test creates none of the files named
// here, and status 2 with the usage text sets a wrong call apart from the status 1 of an
// unreadable source.
TEST(ImporterToolTest, RejectsMixedOrMissingSources)
{
    TempDir dir;
    const std::vector<std::vector<std::string>> usages = {
        {"--authors", "a.json", "--poems", "p.json"},
        {"--db", "x.db"},
        {"--db", "x.db", "--synthetic", "10", "--chinese-poetry", "a.json"},
        {"--db", "x.db", "--synthetic", "ten"},
        {"--db", "x.db", "--poems", "p.json"},
        {"--db", "x.db", "--chinese-poetry-package", "dir", "--chinese-poetry", "a.json"},
        {"--db", "x.db", "--chinese-poetry-package", "dir", "--chinese-poetry-ranks", "r.json"},
    };
    for (const auto& args : usages) {
        const auto run = testing::runImporter(args, dir.path() / "errors.txt");
        EXPECT_EQ(run.exitCode, 2) << run.errors;
        EXPECT_NE(run.errors.find("usage:"), std::string::npos);
    }
}

// Help that was asked for is not an error, so the error output must stay empty, unlike the wrong
// calls above, which print their usage there.
TEST(ImporterToolTest, HelpPrintsTheUsageAndSucceeds)
{
    TempDir dir;
    const auto run = testing::runImporter({"--help"}, dir.path() / "errors.txt");
    EXPECT_EQ(run.exitCode, 0) << run.errors;
    EXPECT_EQ(run.errors, "");
}

}  // namespace
}  // namespace versolark::content
