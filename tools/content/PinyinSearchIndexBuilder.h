#pragma once

#include <sqlite3.h>

namespace versolark::content {

// Builds the pinyin search tables (data/PinyinSearchIndex.h) from the pinyin
// columns of the poems and authors already written. Throws ContentError.
void buildPinyinSearchIndex(sqlite3* db);

}  // namespace versolark::content
