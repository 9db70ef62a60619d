// The order in which the recited-poem list shows the poems of the public
// collection, and which of them it shows at all:
// - the children's canon first, in its order, each poem by its school text;
// - then the anthologies (SchoolSources.h), each in its own order;
// - then the ranked poems, the most found first; then the rest in file order.
// Poems of one title and author with as many verses, whose Han characters
// differ in at most 15 % of places, are variants of one poem: the one the
// schools' sources carry (else the best ranked) stands where the best of
// them would and the others follow, marked as variants; copies that differ
// in punctuation alone are dropped but one. Parts of one series
// ("清平调 一", "清平调 二") stand together in their order where the first
// of them would; a canon poem keeps its place in the canon.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "tools/content/PoemCollection.h"

namespace versolark::content {

class ChildrensCanon;
class PoemSpill;

struct ListedPoems {
    std::vector<std::uint32_t> order;                      // poem indices, first listed first
    std::vector<char> variant;                             // by poem index: a variant of a poem listed before
    std::unordered_map<std::uint32_t, std::size_t> canon;  // poem index -> canon entry
    std::size_t canonFound = 0, variants = 0, punctuationCopies = 0;
    std::vector<std::string> canonMissing;  // "江南 (汉乐府, 1上): no poem by 汉乐府 in the collection"
};

class ListOrder {
public:
    explicit ListOrder(const ChildrensCanon* canon) : canon_(canon) {}

    // Poem `index` (0, 1, ... as set aside) was read; `author` is its poet's name.
    void add(std::size_t index, const Poem& poem, const std::string& author, long long popularity);
    // Poem `index` is carried, as the `position`-th poem, by a file of
    // this standing and anthology place (see SchoolSources.h).
    void carry(std::size_t index, int standing, int anthology, std::size_t position);

    // Reads back from `spill` only the poems that may be variants of others.
    // `authorKnown` tells whether a poet has any poem in the collection.
    ListedPoems finish(const PoemSpill& spill, const std::function<bool(const std::string&)>& authorKnown);

private:
    struct Candidate {
        std::size_t entry;
        std::uint32_t index;
        bool exactTitle;
        int part;
        std::size_t verses;
    };
    struct PartOf {
        std::string series;  // author id and series title
        std::uint32_t index;
        int part;
    };
    struct Key;

    void findVariants(const PoemSpill& spill, ListedPoems& listed);
    void placeCanon(const std::function<bool(const std::string&)>& authorKnown, ListedPoems& listed);

    const ChildrensCanon* canon_;
    std::vector<long long> popularity_;     // by poem index; -1 without a rank
    std::vector<std::uint32_t> anthology_;  // anthology place << 20 | position; kNone outside them
    std::vector<std::uint8_t> standing_;
    std::vector<std::uint64_t> variantKey_;  // hash of author id, title and verse count
    std::vector<PartOf> parts_;
    std::vector<Candidate> candidates_;
    std::vector<char> named_;  // by canon entry: a poem carries its name
    // By poem index: itself, or the poem that stands for it in the list (the
    // copy kept of a punctuation copy, the first of its variants).
    std::vector<std::uint32_t> shownAs_;
    std::vector<char> dropped_;
};

}  // namespace versolark::content
