#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/PoemCollection.h"

namespace versolark::content {

// Poems set aside on disk while a collection is read, so that they can be
// handed on in another order without being held in memory: an unnamed
// temporary file (gone when the spill is, or the process ends) and an
// offset per poem. Keeps the title, author id, verses and their pinyin.
class PoemSpill {
public:
    // Throws ContentError when no file can be made in `folder`.
    explicit PoemSpill(const std::filesystem::path& folder);
    ~PoemSpill();
    PoemSpill(const PoemSpill&) = delete;
    PoemSpill& operator=(const PoemSpill&) = delete;

    // The poem's index: 0, 1, ... Throws ContentError.
    std::size_t append(const Poem& poem);
    // Poem `index` as appended, id 0. Throws ContentError.
    Poem read(std::size_t index) const;
    std::size_t size() const { return offsets_.size(); }

private:
    void flush() const;

    int fd_ = -1;
    std::vector<std::uint64_t> offsets_;
    mutable std::string pending_;        // appended, not yet written
    mutable std::uint64_t flushed_ = 0;  // bytes in the file
};

}  // namespace versolark::content
