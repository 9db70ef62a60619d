#pragma once

#include <cstddef>
#include <filesystem>

namespace versolark::content {

struct SyntheticChinesePoetryCounts {
    std::size_t shi = 312000;  // about the Tang and Song shi of the public collection
    std::size_t ci = 21000;    // about its Song ci
};

// What was written, for the reader to check an import against.
struct SyntheticChinesePoetryFiles {
    std::size_t poemFiles = 0;
    std::size_t authorFiles = 0;
    std::size_t repeats = 0;  // records that repeat one of the file before
};

// Writes made-up poems in traditional characters in the public chinese-poetry
// layouts and file names, for measuring an import of the whole collection:
// the shi as "poet.tang.N.json" and "poet.song.N.json" ({title, author,
// paragraphs, id}, about 18 % Tang), the ci as "ci.song.N.json" ({rhythmic,
// author, paragraphs}), 1000 records a file, and the author files
// "authors.tang.json", "authors.song.json" ({name, desc, id}) and
// "author.song.json" ({name, description, short_description}). One shi in
// 1000 repeats a poem of the file before, as the collection's files do. The
// same counts always give the same files. Throws ContentError when a file
// cannot be written.
SyntheticChinesePoetryFiles writeSyntheticChinesePoetry(const std::filesystem::path& folder,
                                                        const SyntheticChinesePoetryCounts& counts);

}  // namespace versolark::content
