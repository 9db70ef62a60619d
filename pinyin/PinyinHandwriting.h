// The pinyin module's handwriting practice and drawing records: the shared
// screens' data for pinyin items, whose model and recording follow the
// item's type (1 finals, 2 initials, 3 whole syllables).
#pragma once

#include "handwriting/HandwritingModule.h"

extern const HandwritingModule kPinyinHandwriting;
