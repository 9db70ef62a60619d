#pragma once

#include <filesystem>
#include <vector>

#include "tools/content/PoemCollection.h"

namespace versolark::content {

// Reads the public chinese-poetry layout: each poem file is an array of objects
// with "title", "author" and "paragraphs"; each optional author file is an array
// of objects with "name" and "desc". Poems get ids 1, 2, ... in file order and no
// recording; authors get ids in order of first appearance, with the "desc" of
// the author files as biography.
PoemCollection readChinesePoetry(const std::vector<std::filesystem::path>& poemFiles,
                                 const std::vector<std::filesystem::path>& authorFiles);

}  // namespace versolark::content
