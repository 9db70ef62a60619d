// A poem of the public collection in the player: the author tab shows the
// biography the importer took from the collection's author file, in
// simplified characters.
#include "engine/core/Label.h"
#include "poems/PoemModules.h"
#include "tests/poems/PoemScreenFixture.h"
#include "tools/content/ChinesePoetryReader.h"
#include "tools/content/ContentDatabase.h"

#include <fstream>

namespace {

constexpr float kAuthorTabX = 63, kAuthorTabY = 22;

class PublicBiographyTest : public PoemScreenTest {
protected:
    std::filesystem::path writeFile(const char* name, const char* text)
    {
        const std::filesystem::path file = std::filesystem::path(app.dataDir()) / name;
        std::ofstream(file) << text;
        return file;
    }
    // The biography's label is recognised by the line break its text opens with, so a label
    // without that break is not found and the result is null. The first match wins.
    lark::Label* detailLabel()
    {
        for (auto* label : app.findAll<lark::Label>())
            if (label->getString().starts_with("\n")) return label;
        return nullptr;
    }
};

}  // namespace

TEST_F(PublicBiographyTest, AuthorTabShowsTheImportedBiography)
{
    // The input is in traditional characters and the expected text in simplified ones: 號 has to
    // come out as 号 and 蓮 as 莲. Both files name the author 李白, in the poem's "author" and the
    // biography's "name".
    const auto poems = writeFile("poet.tang.0.json", R"([{"author": "李白", "title": "靜夜思",
        "paragraphs": ["床前明月光，疑是地上霜。", "舉頭望明月，低頭思故鄉。"]}])");
    const auto authors = writeFile("authors.tang.json", R"([{"name": "李白", "desc": "字太白，號青蓮居士。"}])");
    const versolark::content::ChinesePoetryImport imported =
        versolark::content::readChinesePoetry({{poems}, {authors}}, {});
    // The path is joined as plain strings, with no separator added here. The database has to be
    // written before the scene is created for the player to show this poem.
    versolark::content::writeContentDatabase(imported.collection,
                                             app.dataDir() + std::string(kRecitedPoemModule.dbFile));
    start([] { return Game638GameSence::createScene(1); });
    app.tap(kAuthorTabX, kAuthorTabY);
    ASSERT_NE(detailLabel(), nullptr);
    EXPECT_EQ(detailLabel()->getString(), "\n字太白，号青莲居士。");
}
