#include "engine/core/Files.h"

#include "engine/testing/TempDir.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override { fs::create_directories(root_ / "assets"); }
    lark::testing::TempDir temp_;
    const fs::path root_ = temp_.folder();
};

TEST_F(FilesTest, WritableDirIsCreatedAndEndsInSeparator)
{
    lark::Files files((root_ / "assets").string(), (root_ / "data" / "nested").string());
    EXPECT_TRUE(fs::is_directory(root_ / "data" / "nested"));
    EXPECT_EQ(files.getWritablePath(), (root_ / "data" / "nested").string() + "/");
    EXPECT_EQ(files.getAssetsPath().back(), '/');
}

TEST_F(FilesTest, NamesResolveInAssetsAndAbsolutePathsStay)
{
    lark::Files files((root_ / "assets").string(), (root_ / "data").string());
    EXPECT_EQ(files.fullPathForFilename("gushigequ/a.mp3"), (root_ / "assets" / "gushigequ" / "a.mp3").string());
    EXPECT_EQ(files.fullPathForFilename("/etc/hosts"), "/etc/hosts");
}

TEST_F(FilesTest, WriteReadExistRemoveRoundTrip)
{
    lark::Files files((root_ / "assets").string(), (root_ / "data").string());
    const std::string path = files.getWritablePath() + "copy.db";
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255, 0, 7};

    EXPECT_FALSE(files.isFileExist(path));
    EXPECT_FALSE(files.getDataFromFile(path).has_value());
    ASSERT_TRUE(files.writeDataToFile(bytes, path));
    EXPECT_TRUE(files.isFileExist(path));
    EXPECT_EQ(files.getDataFromFile(path), bytes);
    EXPECT_FALSE(fs::exists(path + ".partial"));

    ASSERT_TRUE(files.writeStringToFile("中文", path));
    EXPECT_EQ(files.getStringFromFile(path), "中文");
    EXPECT_TRUE(files.removeFile(path));
    EXPECT_FALSE(files.isFileExist(path));
    EXPECT_FALSE(files.removeFile(path));
}

TEST_F(FilesTest, AssetsAreReadByName)
{
    lark::Files files((root_ / "assets").string(), (root_ / "data").string());
    ASSERT_TRUE(files.writeStringToFile("plist", (root_ / "assets" / "strings.plist").string()));
    EXPECT_TRUE(files.isFileExist("strings.plist"));
    EXPECT_EQ(files.getStringFromFile("strings.plist"), "plist");
    EXPECT_FALSE(files.isFileExist("missing.png"));
}

// A directory, a named pipe or a device where a file is expected reads as
// no file, at once.
TEST_F(FilesTest, OnlyRegularFilesAreRead)
{
    lark::Files files((root_ / "assets").string(), (root_ / "data").string());
    fs::create_directories(root_ / "assets" / "menubg.png");
    ASSERT_EQ(::mkfifo((root_ / "assets" / "gatebg.png").c_str(), 0600), 0);
    for (const std::string& path : {std::string("menubg.png"), std::string("gatebg.png"), (root_ / "assets").string(),
                                    std::string("/dev/zero")}) {
        EXPECT_FALSE(files.getDataFromFile(path).has_value()) << path;
        EXPECT_FALSE(files.getStringFromFile(path).has_value()) << path;
        EXPECT_FALSE(lark::Files::readRegularFile(files.fullPathForFilename(path)).has_value()) << path;
    }
    ASSERT_TRUE(files.writeStringToFile("", files.getWritablePath() + "empty"));
    EXPECT_EQ(files.getStringFromFile(files.getWritablePath() + "empty"), "");
}

// What a hostile folder may hold where a file is expected: each refused
// at once, the large file before any byte of it is read.
TEST_F(FilesTest, AnUntrustedFileIsReadOnlyWhenRegularUnlinkedAndSmallEnough)
{
    const fs::path dir = root_ / "data";
    fs::create_directories(dir);
    lark::Files files((root_ / "assets").string(), dir.string());
    ASSERT_TRUE(files.writeStringToFile("12345678", (dir / "small").string()));
    ASSERT_TRUE(files.writeStringToFile("123456789", (dir / "large").string()));
    fs::create_symlink(dir / "small", dir / "link");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    fs::create_directories(dir / "folder");
    const std::vector<std::uint8_t> small = {'1', '2', '3', '4', '5', '6', '7', '8'};
    EXPECT_EQ(lark::Files::readUntrustedFile((dir / "small").string(), 8), small);
    for (const char* name : {"large", "link", "pipe", "folder", "missing"})
        EXPECT_FALSE(lark::Files::readUntrustedFile((dir / name).string(), 8).has_value()) << name;
    // A sparse file far larger than memory: refused from its size alone.
    {
        const fs::path huge = dir / "huge";
        ASSERT_TRUE(files.writeStringToFile("x", huge.string()));
        fs::resize_file(huge, std::uintmax_t{3} << 30);
        EXPECT_FALSE(lark::Files::readUntrustedFile(huge.string(), 64u << 20).has_value());
    }
}

TEST_F(FilesTest, FailedWriteKeepsTheOldFile)
{
    lark::Files files((root_ / "assets").string(), (root_ / "data").string());
    const std::string path = files.getWritablePath() + "keep.txt";
    ASSERT_TRUE(files.writeStringToFile("old", path));
    EXPECT_FALSE(files.writeStringToFile("new", files.getWritablePath() + "no/such/dir/file.txt"));
    // A directory in the way of the temporary makes the write fail.
    fs::create_directories(path + ".partial");
    EXPECT_FALSE(files.writeStringToFile("new", path));
    EXPECT_EQ(files.getStringFromFile(path), "old");
}

// A link takes the place of whatever stood under the name in one rename and
// reads as the linked file, a later change of it included; a folder in the
// way of its temporary leaves the old file.
TEST_F(FilesTest, ALinkReplacesTheFileAndReadsTheLinkedOneAsItIsNow)
{
    lark::Files files((root_ / "assets").string(), (root_ / "data").string());
    const std::string path = files.getWritablePath() + "gushici.db";
    ASSERT_TRUE(files.writeStringToFile("package 1", files.fullPathForFilename("gushici.db")));
    ASSERT_TRUE(files.writeStringToFile("old copy", path));
    EXPECT_FALSE(files.isLinkTo(path, "gushici.db"));

    ASSERT_TRUE(files.linkFile("gushici.db", path));
    EXPECT_TRUE(files.isLinkTo(path, "gushici.db"));
    EXPECT_FALSE(files.isLinkTo(path, "gushigequ.db"));
    EXPECT_EQ(files.getStringFromFile(path), "package 1");
    EXPECT_FALSE(fs::exists(path + ".link"));
    ASSERT_TRUE(files.writeStringToFile("package 2", files.fullPathForFilename("gushici.db")));
    EXPECT_EQ(files.getStringFromFile(path), "package 2");

    const std::string other = files.getWritablePath() + "gushigequ.db";
    ASSERT_TRUE(files.writeStringToFile("kept", other));
    fs::create_directories(other + ".link/inside");
    EXPECT_FALSE(files.linkFile("gushigequ.db", other));
    EXPECT_EQ(files.getStringFromFile(other), "kept");
    EXPECT_FALSE(files.isLinkTo(other, "gushigequ.db"));
}

// A child rewrites a large file over and over until it is killed in the
// middle of a write: the file under the real name is always a complete one.
TEST_F(FilesTest, WriteKilledHalfwayNeverLeavesAPartialFile)
{
    lark::Files files((root_ / "assets").string(), (root_ / "data").string());
    const std::string path = files.getWritablePath() + "gushigequ.db";
    constexpr std::size_t kSize = 8 << 20;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::close(ready[0]);
        std::vector<std::uint8_t> data(kSize, 'a');
        if (!files.writeDataToFile(data, path)) ::_exit(1);
        char done = 1;
        if (::write(ready[1], &done, 1) != 1) ::_exit(1);
        for (std::uint8_t fill = 'b';; fill = fill == 'z' ? 'a' : fill + 1) {
            std::fill(data.begin(), data.end(), fill);
            files.writeDataToFile(data, path);
        }
    }
    ::close(ready[1]);
    char done = 0;
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);

    auto data = files.getDataFromFile(path);
    ASSERT_TRUE(data.has_value());
    ASSERT_EQ(data->size(), kSize);
    EXPECT_TRUE(std::all_of(data->begin(), data->end(), [&](std::uint8_t b) { return b == data->front(); }));
}

// Whatever a hostile data folder holds under the name of a file the app
// writes, or of its temporary: the write replaces the entry or is refused,
// and the file outside the folder that a link names keeps every byte.
TEST_F(FilesTest, AWriteNeverGoesThroughAnEntryFoundUnderItsNames)
{
    lark::Files files((root_ / "assets").string(), (root_ / "data").string());
    const fs::path data = root_ / "data", outside = root_ / "outside.txt";
    const std::string target = (data / "settings.txt").string();
    struct Case {
        const char* planted;  // a link to the outside file, or a pipe
        bool pipe;
        bool written;
    };
    for (const Case& c : {Case{"settings.txt", false, true}, Case{"settings.txt.partial", false, true},
                          Case{"settings.txt", true, true}, Case{"settings.txt.partial", true, true}}) {
        SCOPED_TRACE(std::string(c.planted) + (c.pipe ? " pipe" : " link"));
        fs::remove(data / "settings.txt");
        fs::remove(data / "settings.txt.partial");
        {
            std::ofstream(outside, std::ios::trunc) << "the parent's notes";
        }
        if (c.pipe)
            ASSERT_EQ(::mkfifo((data / c.planted).c_str(), 0600), 0);
        else
            fs::create_symlink(outside, data / c.planted);
        EXPECT_EQ(files.writeStringToFile("volume=3", target), c.written);
        EXPECT_EQ(files.getStringFromFile(outside.string()), "the parent's notes");
        EXPECT_TRUE(lark::Files::isRegularUnlinked(target));
        EXPECT_EQ(files.getStringFromFile(target), "volume=3");
    }
}

// A link or folder found where a folder of the app's own should be is moved
// aside and a real folder made; a listing, a read and a removal never reach
// what a link names.
TEST_F(FilesTest, AnOwnFolderIsNeverALinkAndTakesOnlyItsRegularFiles)
{
    const fs::path data = root_ / "data", elsewhere = root_ / "photos";
    fs::create_directories(elsewhere);
    fs::create_directories(data);
    {
        std::ofstream(elsewhere / "photo.jpg") << "photo";
    }
    fs::create_symlink(elsewhere, data / "voice");
    EXPECT_FALSE(lark::OwnFolder((data / "voice").string()).isOpen()) << "a link is not opened as the folder";

    const lark::OwnFolder voice((data / "voice").string(), true);
    ASSERT_TRUE(voice.isOpen());
    EXPECT_TRUE(fs::is_directory(fs::symlink_status(data / "voice")));
    EXPECT_TRUE(fs::is_symlink(data / "voice.aside-1"));
    EXPECT_TRUE(voice.regularFiles().empty());

    ASSERT_TRUE(voice.write("own.wav", "sound"));
    fs::create_symlink(elsewhere / "photo.jpg", data / "voice" / "a.wav");
    ASSERT_EQ(::mkfifo((data / "voice" / "b.lines").c_str(), 0600), 0);
    fs::create_directories(data / "voice" / "c.wav");
    const auto listed = voice.regularFiles();
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].name, "own.wav");
    for (const char* name : {"a.wav", "b.lines", "c.wav", "../voice.aside-1"}) {
        EXPECT_FALSE(voice.read(name, 100)) << name;
        EXPECT_FALSE(voice.removeRegular(name)) << name;
    }
    EXPECT_TRUE(fs::is_symlink(data / "voice" / "a.wav"));
    EXPECT_EQ(lark::Files::readRegularFile((elsewhere / "photo.jpg").string()),
              (std::vector<std::uint8_t>{'p', 'h', 'o', 't', 'o'}));
    EXPECT_TRUE(voice.removeRegular("own.wav"));
}

// The folder the user names may itself be reached through a link: it is
// taken as the folder it leads to, so that files inside it are reached
// without following any link.
TEST_F(FilesTest, AWritableFolderGivenThroughALinkIsResolvedOnce)
{
    fs::create_directories(root_ / "real");
    fs::create_symlink(root_ / "real", root_ / "chosen");
    lark::Files files((root_ / "assets").string(), (root_ / "chosen").string());
    EXPECT_EQ(files.getWritablePath(), fs::canonical(root_ / "real").string() + "/");
    ASSERT_TRUE(files.writeStringToFile("x", files.getWritablePath() + "f"));
    EXPECT_TRUE(fs::exists(root_ / "real" / "f"));
}
