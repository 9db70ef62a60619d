#include "tools/content/PinyinSpeech.h"

namespace versolark::content {

namespace {

// A break longer than any the voice makes inside a verse, so the pauses
// between title, author and verses can be found in the recording again.
constexpr const char* kPartBreak = "<break time=\"700ms\"/>";

// The tone numbers with what SSML would read as markup blanked out.
std::string ssmlText(const std::string& pinyin)
{
    std::string text = toneNumbered(pinyin);
    for (char& c : text)
        if (c == '<' || c == '>' || c == '&') c = ' ';
    return text;
}

}  // namespace

std::string poemSpeech(const Poem& poem, const Author& author)
{
    std::string speech = "<speak>" + ssmlText(poem.titlePinyin) + "." + kPartBreak + ssmlText(author.namePinyin) + ".";
    std::size_t start = 0;
    for (;;) {
        const std::size_t mark = poem.contentPinyin.find('#', start);
        speech += kPartBreak + ssmlText(poem.contentPinyin.substr(start, mark - start));
        if (mark == std::string::npos) break;
        start = mark + 1;
    }
    return speech + "</speak>";
}

}  // namespace versolark::content
