// Where the verse of the public collection's npm package ("chinese-poetry"
// 2.0.1) lies under its dist/ folder: the poem, author and rank files of
// each verse collection, in a fixed order.
#pragma once

#include <filesystem>

#include "tools/content/ChinesePoetryReader.h"

namespace versolark::content {

// The files of the package at `dir` (the package folder, or its dist/):
// quantangshi (Tang and Song shi, 唐诗三百首), songci, shijing, chuci,
// yuanqu, wudaishici, caocaoshiji, nalanxingde, shuimotangshi and the verse
// of mengxue, with the authors and the rank/ files. The prose works
// (lunyu, sishuwujing, youmengying, 古文观止 and the prose primers of
// mengxue), the second edition of the Tang poems (yudingquantangshi), the
// tone patterns (strains) and the character table of quantangshi are
// left out. Numbered files come in the order of their numbers. Throws
// ContentError when `dir` holds no dist/quantangshi.
ChinesePoetrySources packageSources(const std::filesystem::path& dir);

}  // namespace versolark::content
