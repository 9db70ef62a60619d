// The character module's handwriting practice and drawing records: the
// shared screens' data for characters, and the frames of a character's
// animated model.
#pragma once

#include "handwriting/HandwritingModule.h"

namespace lark {
class ConfigDictionary;
}

extern const HandwritingModule kCharacterHandwriting;

// The frames of character `id` that the text resources claim and the
// assets hold: frame 1 on up to the claimed count or the first missing
// one, so a damaged count never builds millions of frame names.
int characterFrames(const lark::ConfigDictionary& config, int id);
