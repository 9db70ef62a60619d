#pragma once

#include <string>

#include "tools/content/PoemCollection.h"

namespace versolark::content {

// Turns tone-marked pinyin ("chuáng qián, lǜ") into the tone-numbered form the
// espeak-ng voice cmn-latn-pinyin reads ("chuang2 qian2, lv4"). Syllables are
// separated by blanks or apostrophes; a syllable without a mark gets 5 (neutral);
// Chinese punctuation becomes ASCII so the voice pauses on it.
std::string toneNumbered(const std::string& marked);

// What the recording of a poem says: title, author, then the verses.
std::string poemSpeech(const Poem& poem, const Author& author);

}  // namespace versolark::content
