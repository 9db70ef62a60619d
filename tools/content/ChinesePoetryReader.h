#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/content/PoemCollection.h"

namespace versolark::content {

struct ChinesePoetrySources {
    std::vector<std::filesystem::path> poemFiles;
    std::vector<std::filesystem::path> authorFiles;
    std::vector<std::filesystem::path> rankFiles = {};  // see PoemRanks.h
    // Those of `poemFiles` that are children's anthologies (唐诗三百首,
    // 千家诗): their poems are numbered first, wherever they were first read.
    std::vector<std::filesystem::path> anthologyFiles = {};
};

// How far an import has got.
struct ImportCounts {
    std::size_t filesRead = 0;
    std::size_t fileCount = 0;
    std::size_t poems = 0;
    std::size_t written = 0;  // poems written to the database
};

struct ChinesePoetryOptions {
    bool keepScript = false;                            // keep traditional characters as the files have them
    std::size_t workers = 1;                            // threads reading and converting files
    std::function<void(const ImportCounts&)> progress;  // after each file, on the calling thread
    // Where the poems read are set aside until every file is read (see
    // PoemSpill.h); empty: the system's temporary folder.
    std::filesystem::path spillFolder = {};
};

struct ChinesePoetryImport {
    PoemCollection collection;  // the authors; the poems too unless they were handed on
    std::size_t poems = 0;      // imported
    std::size_t duplicates = 0;
    // One line per refused file or record: "<file>: poem 3 (\"<title>\"): <why>".
    std::vector<std::string> refused;
};

// Reads the public chinese-poetry collection: each poem file is an array of
// poem objects in any of its layouts (see PublicRecord.h), each author file an
// array of author objects. A file or record that cannot be read is refused and
// listed, and the rest goes on. Texts become simplified characters unless
// `keepScript`. Poems get ids 1, 2, ... in file order, or, with rank files
// or anthologies, the anthologies' poems first, then the ranked ones, each
// by descending hits, and no recording; a poem
// that repeats an earlier one (same title, author and verses) is skipped.
// Authors are keyed on their (converted) name and numbered in order of first
// appearance; a poem without author gets author id 0, which has no row.
// Once every file is read, the poems are handed to `take` in id order; only
// small keys of each are held meanwhile, the poems themselves set aside on
// disk.
ChinesePoetryImport readChinesePoetry(const ChinesePoetrySources& sources, const ChinesePoetryOptions& options,
                                      const std::function<void(Poem&&)>& take);

// The same with the poems in the result's collection.
ChinesePoetryImport readChinesePoetry(const ChinesePoetrySources& sources, const ChinesePoetryOptions& options);

// The summary printed after an import: poems, authors, duplicates skipped and
// every refused file or record with the reason.
std::string describeImport(const ChinesePoetryImport& result);

}  // namespace versolark::content
