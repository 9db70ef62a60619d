// Tone-marked pinyin to the tone-numbered input of the speech voice.
#include <gtest/gtest.h>

#include "tools/content/PinyinSpeech.h"

namespace versolark::content {
namespace {

// Runs toneNumbered over a table of marked and expected strings, one test instance per row, then
// checks poemSpeech on a whole poem. The expected speech holds the same kind of numbered
// syllables, set between SSML breaks.
struct Case {
    const char* marked;
    const char* numbered;
};

// GoogleTest finds this overload by argument-dependent lookup and names a failing row by its
// input; without it the struct would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os)
{
    *os << c.marked;
}

class ToneNumberedTest : public ::testing::TestWithParam<Case> {};

TEST_P(ToneNumberedTest, Converts)
{
    EXPECT_EQ(toneNumbered(GetParam().marked), GetParam().numbered);
}

// A syllable without a tone mark gets 5, so hǎo de gives hao3 de5. ü is written v, capitals are
// lowered, and # becomes a comma unless a full stop already stands before it.
INSTANTIATE_TEST_SUITE_P(Pinyin, ToneNumberedTest,
                         ::testing::Values(Case{"chuáng qián míng yuè guāng, yí shì dì shàng shuāng.",
                                                "chuang2 qian2 ming2 yue4 guang1, yi2 shi4 di4 shang4 shuang1."},
                                           Case{"bái máo fú lǜ shuǐ", "bai2 mao2 fu2 lv4 shui3"},
                                           Case{"nǚ ér lüè", "nv3 er2 lve4"}, Case{"hǎo de", "hao3 de5"},
                                           Case{"xī'ān", "xi1 an1"}, Case{"Lǐ Bái", "li3 bai2"},
                                           Case{"é，é，é。", "e2, e2, e2."},
                                           Case{"chūn mián.#yè lái", "chun1 mian2. ye4 lai2"},
                                           Case{"chūn mián#yè lái", "chun1 mian2, ye4 lai2"},
                                           Case{"mǐn nóng · qí yī", "min3 nong2 qi2 yi1"}, Case{"  ", ""}));

TEST(PoemSpeechTest, ReadsTitleAuthorAndVerses)
{
    // Here the # gives a break after the comma, and title and author each gain a full stop before
    // theirs.
    Poem poem;
    poem.titlePinyin = "chūn xiǎo";
    poem.contentPinyin = "chūn mián bù jué xiǎo,#yè lái fēng yǔ shēng.";
    Author author;
    author.namePinyin = "mèng hào rán";
    EXPECT_EQ(poemSpeech(poem, author),
              "<speak>chun1 xiao3.<break time=\"700ms\"/>meng4 hao4 ran2.<break time=\"700ms\"/>chun1 mian2 bu4 "
              "jue2 xiao3,<break time=\"700ms\"/>ye4 lai2 feng1 yu3 sheng1.</speak>");
}

}  // namespace
}  // namespace versolark::content
