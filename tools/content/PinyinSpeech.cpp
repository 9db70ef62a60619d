#include "tools/content/PinyinSpeech.h"

namespace versolark::content {

std::string poemSpeech(const Poem& poem, const Author& author)
{
    return toneNumbered(poem.titlePinyin) + ". " + toneNumbered(author.namePinyin) + ". " +
           toneNumbered(poem.contentPinyin);
}

}  // namespace versolark::content
