#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "tools/content/PoemCollection.h"

namespace versolark::content {

class ChildrensCanon;

struct ChinesePoetrySources {
    std::vector<std::filesystem::path> poemFiles;
    std::vector<std::filesystem::path> authorFiles;
    std::vector<std::filesystem::path> rankFiles = {};  // see PoemRanks.h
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
    const ChildrensCanon* canon = nullptr;  // the poems listed first, with our texts; none: no canon
};

struct ChinesePoetryImport {
    PoemCollection collection;  // the authors; the poems too unless they were handed on
    std::size_t poems = 0;      // imported
    std::size_t duplicates = 0;
    std::size_t variants = 0;           // listed after the school text of their poem
    std::size_t punctuationCopies = 0;  // dropped: another copy differs in punctuation alone
    std::size_t canonEntries = 0, canonFound = 0;
    std::vector<std::string> canonMissing;    // "江南 (汉乐府, 1上): no poem by 汉乐府 in the collection"
    std::vector<std::string> canonTextsLeft;  // canon poems whose text is not the one our texts were written for
    // One line per refused file or record: "<file>: poem 3 (\"<title>\"): <why>".
    std::vector<std::string> refused;
};

// Reads the public chinese-poetry collection: each poem file is an array of
// poem objects in any of its layouts (see PublicRecord.h), each author file an
// array of author objects. A file or record that cannot be read is refused and
// listed, and the rest goes on. Texts become simplified characters unless
// `keepScript`. Poems get ids 1, 2, ... in the order of the list (see
// ListOrder.h: the canon, the anthologies, the ranked, the rest in file
// order) and no recording; a poem that repeats an earlier one (same title,
// author and verses) is skipped, as is a copy of a variant that differs
// from it in punctuation alone.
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
