#include "tools/content/ListOrder.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>
#include <tuple>

#include "tools/content/ChildrensCanon.h"
#include "tools/content/PoemSpill.h"
#include "tools/content/PoemTitle.h"

namespace versolark::content {
namespace {

constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();
constexpr int kPositionBits = 20;

std::size_t verseCount(const std::string& content)
{
    return static_cast<std::size_t>(std::count(content.begin(), content.end(), '#')) + 1;
}

// Places where two texts' Han characters differ, a longer text's surplus counted.
std::size_t differences(const std::u32string& a, const std::u32string& b)
{
    const std::size_t common = std::min(a.size(), b.size());
    std::size_t d = std::max(a.size(), b.size()) - common;
    for (std::size_t k = 0; k < common; ++k) d += a[k] != b[k];
    return d;
}

bool areVariants(const std::u32string& a, const std::u32string& b)
{
    const std::size_t places = std::max(a.size(), b.size());
    return places > 0 && differences(a, b) * 100 <= places * 15;
}

// How well a copy is punctuated: verses that end a sentence (。！？), then
// the sentences it marks at all. "疑是地上霜，" ends no sentence.
std::pair<int, int> punctuation(const std::string& content)
{
    int verseEnds = 0, marks = 0;
    std::size_t start = 0;
    while (start <= content.size()) {
        std::size_t end = content.find('#', start);
        if (end == std::string::npos) end = content.size();
        const std::string_view verse(content.data() + start, end - start);
        for (std::string_view mark : {"。", "！", "？"}) {
            if (verse.ends_with(mark)) ++verseEnds;
            for (std::size_t at = verse.find(mark); at != std::string_view::npos; at = verse.find(mark, at + 1))
                ++marks;
        }
        start = end + 1;
    }
    return {verseEnds, marks};
}

struct UnionFind {
    std::vector<std::size_t> parent;
    explicit UnionFind(std::size_t n) : parent(n) { std::iota(parent.begin(), parent.end(), 0); }
    std::size_t root(std::size_t x)
    {
        while (parent[x] != x) x = parent[x] = parent[parent[x]];
        return x;
    }
};

}  // namespace

// Where a poem stands: the canon, an anthology, the ranked, the rest.
struct ListOrder::Key {
    int tier = 3;
    std::uint32_t major = 0;
    long long minor = 0;
    std::uint32_t index = 0;
    auto operator<=>(const Key&) const = default;
};

void ListOrder::add(std::size_t index, const Poem& poem, const std::string& author, long long popularity)
{
    popularity_.push_back(popularity);
    anthology_.push_back(kNone);
    standing_.push_back(0);
    const std::size_t h = std::hash<std::string>{}(poem.title);
    variantKey_.push_back((h * 1000003u + static_cast<std::size_t>(poem.authorId)) * 131u + verseCount(poem.content));
    if (TitlePart part = splitPart(poem.title); part.part > 0)
        parts_.push_back(
            {std::to_string(poem.authorId) + '\x1f' + part.series, static_cast<std::uint32_t>(index), part.part});
    if (!canon_) return;
    named_.resize(canon_->entries().size());
    std::vector<std::size_t> named;
    for (const auto& m : canon_->match(author, poem.title, poem.content, &named))
        candidates_.push_back(
            {m.entry, static_cast<std::uint32_t>(index), m.exactTitle, m.part, verseCount(poem.content)});
    for (std::size_t e : named) named_[e] = true;
}

void ListOrder::carry(std::size_t index, int standing, int anthology, std::size_t position)
{
    standing_[index] = std::max<std::uint8_t>(standing_[index], static_cast<std::uint8_t>(standing));
    if (anthology >= 0) {
        const std::size_t place = (static_cast<std::size_t>(anthology) << kPositionBits) |
                                  std::min<std::size_t>(position, (1u << kPositionBits) - 1);
        anthology_[index] = std::min(anthology_[index], static_cast<std::uint32_t>(place));
    }
}

void ListOrder::findVariants(const PoemSpill& spill, ListedPoems& listed)
{
    std::vector<std::uint32_t> byKey(variantKey_.size());
    std::iota(byKey.begin(), byKey.end(), 0u);
    std::sort(byKey.begin(), byKey.end(), [&](std::uint32_t a, std::uint32_t b) {
        return std::tie(variantKey_[a], a) < std::tie(variantKey_[b], b);
    });
    for (std::size_t run = 0; run < byKey.size();) {
        std::size_t end = run + 1;
        while (end < byKey.size() && variantKey_[byKey[end]] == variantKey_[byKey[run]]) ++end;
        if (end - run < 2) {
            run = end;
            continue;
        }
        // The same key may (rarely) join different titles: split by the real ones.
        std::map<std::tuple<int, std::string, std::size_t>, std::vector<std::pair<std::uint32_t, Poem>>> titles;
        for (std::size_t k = run; k < end; ++k) {
            Poem p = spill.read(byKey[k]);
            auto key = std::make_tuple(p.authorId, p.title, verseCount(p.content));
            titles[std::move(key)].emplace_back(byKey[k], std::move(p));
        }
        run = end;
        for (auto& [title, poems] : titles) {
            if (poems.size() < 2) continue;
            std::vector<std::u32string> han;
            for (const auto& [index, poem] : poems) han.push_back(hanCharacters(poem.content));
            UnionFind sets(poems.size());
            for (std::size_t a = 0; a < poems.size(); ++a)
                for (std::size_t b = a + 1; b < poems.size(); ++b)
                    if (areVariants(han[a], han[b])) sets.parent[sets.root(b)] = sets.root(a);
            std::map<std::size_t, std::vector<std::size_t>> clusters;
            for (std::size_t a = 0; a < poems.size(); ++a) clusters[sets.root(a)].push_back(a);
            for (auto& [root, members] : clusters) {
                if (members.size() < 2) continue;
                // Copies of one text: the best punctuated is kept, with what the others had.
                std::map<std::u32string, std::vector<std::size_t>> texts;
                for (std::size_t m : members) texts[han[m]].push_back(m);
                std::vector<std::uint32_t> kept;
                for (auto& [text, copies] : texts) {
                    const auto best =
                        *std::max_element(copies.begin(), copies.end(), [&](std::size_t a, std::size_t b) {
                            return std::make_tuple(punctuation(poems[a].second.content), standing_[poems[a].first],
                                                   -static_cast<long long>(poems[a].first)) <
                                   std::make_tuple(punctuation(poems[b].second.content), standing_[poems[b].first],
                                                   -static_cast<long long>(poems[b].first));
                        });
                    const std::uint32_t keep = poems[best].first;
                    for (std::size_t c : copies) {
                        const std::uint32_t i = poems[c].first;
                        if (i == keep) continue;
                        dropped_[i] = true;
                        shownAs_[i] = keep;
                        standing_[keep] = std::max(standing_[keep], standing_[i]);
                        anthology_[keep] = std::min(anthology_[keep], anthology_[i]);
                        popularity_[keep] = std::max(popularity_[keep], popularity_[i]);
                        ++listed.punctuationCopies;
                    }
                    kept.push_back(keep);
                }
                if (kept.size() < 2) continue;
                // The school text first, standing where the best of them would.
                const std::uint32_t first = *std::max_element(kept.begin(), kept.end(), [&](auto a, auto b) {
                    return std::make_tuple(standing_[a], popularity_[a], -static_cast<long long>(anthology_[a]),
                                           -static_cast<long long>(a)) <
                           std::make_tuple(standing_[b], popularity_[b], -static_cast<long long>(anthology_[b]),
                                           -static_cast<long long>(b));
                });
                for (std::uint32_t i : kept) {
                    if (i == first) continue;
                    listed.variant[i] = true;
                    shownAs_[i] = first;
                    anthology_[first] = std::min(anthology_[first], anthology_[i]);
                    popularity_[first] = std::max(popularity_[first], popularity_[i]);
                    ++listed.variants;
                }
            }
        }
    }
    // A copy dropped in favour of a variant stands for that variant's first.
    for (std::uint32_t& s : shownAs_)
        while (shownAs_[s] != s) s = shownAs_[s];
}

void ListOrder::placeCanon(const std::function<bool(const std::string&)>& authorKnown, ListedPoems& listed)
{
    if (!canon_) return;
    const auto& entries = canon_->entries();
    named_.resize(entries.size());
    std::vector<const Candidate*> best(entries.size(), nullptr);
    // The textbook's own title, then for an excerpt the shortest text, then
    // the text schools read, then the first part (a poem named without one
    // is mostly the first), then the best placed.
    const auto rank = [&](const Candidate& c) {
        const std::uint32_t shown = shownAs_[c.index];
        const long long shorter = entries[c.entry].excerpt ? -static_cast<long long>(c.verses) : 0;
        return std::make_tuple(c.exactTitle, shorter, standing_[shown], -std::min(c.part, 99),
                               -static_cast<long long>(anthology_[shown]), popularity_[shown],
                               -static_cast<long long>(shown));
    };
    for (const Candidate& c : candidates_)
        if (!best[c.entry] || rank(*best[c.entry]) < rank(c)) best[c.entry] = &c;
    std::unordered_map<std::uint32_t, std::size_t> taken;
    for (std::size_t e = 0; e < entries.size(); ++e) {
        const CanonEntry& entry = entries[e];
        std::string why;
        if (best[e]) {
            const std::uint32_t shown = shownAs_[best[e]->index];
            if (const auto [it, added] = taken.emplace(shown, e); added) {
                listed.canon[shown] = e;
                ++listed.canonFound;
                continue;
            } else {
                why = "the same poem as " + entries[it->second].label();
            }
        } else if (!authorKnown(entry.author)) {
            why = "no poem by " + entry.author + " in the collection";
        } else if (!named_[e]) {
            why = "no poem of " + entry.author + " is titled " +
                  (entry.collectionName.empty() ? entry.name : entry.name + " or " + entry.collectionName);
        } else if (entry.part > 0) {
            why = entry.name + " of " + entry.author + " has no part " + std::to_string(entry.part);
        } else {
            why = "no " + entry.name + " of " + entry.author + " begins " +
                  (entry.bracketLine.empty() ? entry.firstLine : entry.bracketLine);
        }
        listed.canonMissing.push_back(entry.label() + ": " + why);
    }
}

ListedPoems ListOrder::finish(const PoemSpill& spill, const std::function<bool(const std::string&)>& authorKnown)
{
    const std::size_t n = popularity_.size();
    ListedPoems listed;
    listed.variant.assign(n, false);
    dropped_.assign(n, false);
    shownAs_.resize(n);
    std::iota(shownAs_.begin(), shownAs_.end(), 0u);
    findVariants(spill, listed);
    placeCanon(authorKnown, listed);

    std::vector<Key> own(n);
    for (std::uint32_t i = 0; i < n; ++i) {
        Key& k = own[i];
        k.index = i;
        if (const auto c = listed.canon.find(i); c != listed.canon.end()) {
            k.tier = 0;
            k.major = static_cast<std::uint32_t>(c->second);
        } else if (anthology_[i] != kNone) {
            k.tier = 1;
            k.major = anthology_[i];
        } else if (popularity_[i] >= 0) {
            k.tier = 2;
            k.minor = -popularity_[i];
        }
    }
    // A series stands where its first part would, its parts in order; the
    // variants and a canon poem stand on their own.
    std::vector<Key> stands = own;
    std::vector<int> partOf(n, 0);
    std::sort(parts_.begin(), parts_.end(), [](const PartOf& a, const PartOf& b) {
        return std::tie(a.series, a.index) < std::tie(b.series, b.index);
    });
    const auto inSeries = [&](const PartOf& p) {
        return !dropped_[p.index] && !listed.variant[p.index] && !listed.canon.contains(p.index);
    };
    for (std::size_t run = 0; run < parts_.size();) {
        std::size_t end = run + 1;
        while (end < parts_.size() && parts_[end].series == parts_[run].series) ++end;
        Key first;
        first.tier = 4;
        for (std::size_t k = run; k < end; ++k)
            if (inSeries(parts_[k])) first = std::min(first, own[parts_[k].index]);
        for (std::size_t k = run; k < end; ++k)
            if (inSeries(parts_[k])) {
                stands[parts_[k].index] = first;
                partOf[parts_[k].index] = parts_[k].part;
            }
        run = end;
    }
    listed.order.reserve(n);
    for (std::uint32_t i = 0; i < n; ++i)
        if (!dropped_[i]) listed.order.push_back(i);
    std::sort(listed.order.begin(), listed.order.end(), [&](std::uint32_t a, std::uint32_t b) {
        return std::tie(stands[a], partOf[a], own[a]) < std::tie(stands[b], partOf[b], own[b]);
    });
    parts_ = {};
    candidates_ = {};
    return listed;
}

}  // namespace versolark::content
