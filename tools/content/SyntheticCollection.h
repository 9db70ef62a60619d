#pragma once

#include "tools/content/PoemCollection.h"

namespace versolark::content {

// A large made-up collection for benchmarks: `poemCount` poems of four
// couplets by poemCount / 50 + 1 authors, with pinyin and texts in every column.
// Two poems in three have a recording name; file-name order differs from id order.
// The same count always gives the same collection.
PoemCollection makeSyntheticCollection(int poemCount);

}  // namespace versolark::content
