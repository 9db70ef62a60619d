// The characters of a UTF-8 text one by one, and which of them are Han
// characters: the ones that get one pinyin syllable each (data/HanText.h,
// shared with the readers of the pinyin).
#pragma once

#include "data/HanText.h"

namespace versolark::content {

using han_text::decodeAt;
using han_text::DecodedChar;
using han_text::isHan;

}  // namespace versolark::content
