#pragma once

#include <string>

#include "data/PinyinToneNumbers.h"
#include "tools/content/PoemCollection.h"

namespace versolark::content {

using pinyin_tone_numbers::toneNumbered;

// What the recording of a poem says: title, author, then the verses.
std::string poemSpeech(const Poem& poem, const Author& author);

}  // namespace versolark::content
