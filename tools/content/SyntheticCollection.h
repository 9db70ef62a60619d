#pragma once

#include <functional>
#include <vector>

#include "tools/content/PoemCollection.h"

namespace versolark::content {

// A large made-up collection for benchmarks: `poemCount` poems of four
// couplets by poemCount / 50 + 1 authors, with pinyin and texts in every column.
// Two poems in three have a recording name; file-name order differs from id order.
// The same count always gives the same collection.
PoemCollection makeSyntheticCollection(int poemCount);
// The same poems handed one by one to `take` in id order, none kept; gives
// the authors.
std::vector<Author> makeSyntheticCollection(int poemCount, const std::function<void(Poem&&)>& take);

// A made-up collection shaped like the public one: `poemCount` poems
// without recordings or pinyin, lines of five or seven characters drawn
// from 6000 distinct ones (a few very common, most rare), titles of two to
// five, and poemCount / 100 + 1 authors of whom the first few wrote
// thousands of poems and most a few. The same count always gives the same
// collection.
PoemCollection makePublicLikeCollection(int poemCount);

}  // namespace versolark::content
