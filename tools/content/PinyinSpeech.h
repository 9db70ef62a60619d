#pragma once

#include <string>

#include "data/PinyinToneNumbers.h"
#include "tools/content/PoemCollection.h"

namespace versolark::content {

using pinyin_tone_numbers::toneNumbered;

// What the recording of a poem says, as SSML for espeak-ng: title, author,
// then the verses, with a clear break between any two of them.
std::string poemSpeech(const Poem& poem, const Author& author);

}  // namespace versolark::content
