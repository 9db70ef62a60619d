// The texts we wrote for the children's canon (content/poems/canon-texts.json):
// each belongs to a canon entry, translates every verse, and notes words
// the poem has; each poet has a life.
#include <gtest/gtest.h>

#include <set>

#include "tools/content/ChildrensCanon.h"
#include "tools/content/ContentError.h"
#include "tools/content/PoemTitle.h"

namespace versolark::content {
namespace {

// The texts file is looked up in the same folder as the table, so the two must be kept together.
const std::filesystem::path kTable = VERSOLARK_POEM_CANON;

// The marks take several bytes each in UTF-8, so whole suffixes are compared, not last characters.
// The closing quote counts as an end, so a verse that finishes with quoted speech passes, while
// one ending in "，" does not.
bool endsASentence(const std::string& text)
{
    for (const char* mark : {"。", "！", "？", "”"})
        if (text.ends_with(mark)) return true;
    return false;
}

TEST(CanonTextsTest, EveryCanonPoemsTextsTranslateEachVerseAndNoteWordsOfThePoem)
{
    const ChildrensCanon canon = ChildrensCanon::read(kTable, kTable.parent_path() / "canon-texts.json");
    std::set<std::string> poets;
    std::size_t withTexts = 0;
    // The loop runs by index because texts(e) is asked for by the entry's position in entries().
    for (std::size_t e = 0; e < canon.entries().size(); ++e) {
        const CanonEntry& entry = canon.entries()[e];
        const CanonTexts* texts = canon.texts(e);
        if (!texts) continue;
        ++withTexts;
        poets.insert(entry.author);
        SCOPED_TRACE(entry.label());
        // This has to stop the test, since front() below is undefined on an empty vector.
        ASSERT_FALSE(texts->text.empty());
        EXPECT_EQ(texts->translation.size(), texts->text.size()) << "a translation for each verse";
        for (const std::string& verse : texts->translation) {
            // The floor comes from the first verse for all of them, halved with integer division:
            // a first verse of 7 Han characters asks for at least 3 in each translation.
            EXPECT_GE(hanCharacters(verse).size(), hanCharacters(texts->text.front()).size() / 2) << verse;
            EXPECT_TRUE(endsASentence(verse)) << verse;
        }
        // Title and collection name are searched too, so a note may explain a word that stands
        // only there.
        std::string poem = entry.title + entry.collectionName;
        for (const std::string& verse : texts->text) poem += verse;
        EXPECT_GE(texts->notes.size(), 3u);
        for (const std::string& note : texts->notes) {
            // The separator is the full-width colon. Without the assertion, substr with npos would
            // take the whole note as the word.
            const std::size_t colon = note.find("：");
            ASSERT_NE(colon, std::string::npos) << "词：解释。 " << note;
            const std::string word = note.substr(0, colon);
            EXPECT_FALSE(word.empty()) << note;
            EXPECT_NE(poem.find(word), std::string::npos) << "the note's word is in the poem: " << note;
            EXPECT_TRUE(note.ends_with("。")) << note;
        }
    }
    // Entries without texts are skipped above, so this floor keeps the test from passing on an
    // empty texts file.
    EXPECT_GE(withTexts, 30u) << "the canon poems the public collection holds have texts";
    for (const std::string& poet : poets) {
        const std::string* life = canon.life(poet);
        ASSERT_NE(life, nullptr) << poet;
        EXPECT_GE(hanCharacters(*life).size(), 30u) << poet;
    }
}

TEST(CanonTextsTest, AMalformedTableLineIsNamed)
{
    const std::pair<const char*, const char*> tables[] = {
        {"1\t上\t1\t咏鹅\t骆宾王\t-\n", "line 1"},                                       // a column short
        {"# note\n1\t上\t1\t咏鹅\t骆宾王\t-\t-\n0\t上\t1\t风\t李峤\t-\t-\n", "line 3"},  // grade 0
        {"1\t中\t1\t咏鹅\t骆宾王\t-\t-\n", "line 1"},                                    // no such semester
        {"1\t上\tx\t咏鹅\t骆宾王\t-\t-\n", "line 1"},                                    // place not a number
        {"1\t上\t1\t-\t骆宾王\t-\t-\n", "line 1"},                                       // no title
    };
    for (const auto& [table, line] : tables) {
        try {
            ChildrensCanon::parse(table, "canon.tsv");
            ADD_FAILURE() << table;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("canon.tsv: ") + line + ":"), std::string::npos)
                << e.what();
        }
    }
}

}  // namespace
}  // namespace versolark::content
