// Tone-marked pinyin as the espeak-ng voice cmn-latn-pinyin reads it, with
// tone numbers: "chuáng qián, lǜ" becomes "chuang2 qian2, lv4". Shared by the
// importer's recordings and the app's built-in voice, so both say the same.
#pragma once

#include <string>

namespace pinyin_tone_numbers {

// Syllables are separated by blanks or apostrophes; a syllable without a
// mark gets 5 (neutral); Chinese punctuation becomes ASCII so the voice
// pauses on it; "#" between verses makes a pause where the verse has none.
std::string toneNumbered(const std::string& marked);

}  // namespace pinyin_tone_numbers
