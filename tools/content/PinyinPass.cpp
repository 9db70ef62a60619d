#include "tools/content/PinyinPass.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "tools/content/PinyinAnnotator.h"

namespace versolark::content {
namespace {

class PassCounter {
public:
    // Fills `pinyin` for `text` unless it holds pinyin that aligns.
    void fill(const PinyinAnnotator& annotator, const std::string& text, std::string& pinyin, bool verses)
    {
        const bool hadOwn = !pinyin.empty();
        if (hadOwn && pinyinAligns(text, pinyin)) {
            ++counts_.given;
            return;
        }
        std::optional<std::string> reading = verses ? annotator.verses(text) : annotator.line(text);
        ++(hadOwn ? counts_.replaced : reading ? counts_.read : counts_.unreadable);
        pinyin = reading ? std::move(*reading) : std::string();
    }

    void addTo(PinyinPassCounts& total) const
    {
        total.given += counts_.given;
        total.read += counts_.read;
        total.replaced += counts_.replaced;
        total.unreadable += counts_.unreadable;
    }

private:
    PinyinPassCounts counts_;
};

// Calls `each(item, counter)` for every item, on up to `workers` threads,
// each taking the next block of items.
template <class Item, class Each>
void forAll(std::vector<Item>& items, unsigned workers, PinyinPassCounts& total, Each each)
{
    constexpr std::size_t kBlock = 256;
    std::atomic<std::size_t> nextBlock{0};
    const unsigned threads =
        std::max(1u, std::min<unsigned>(workers, static_cast<unsigned>(items.size() / kBlock) + 1));
    std::vector<PassCounter> counters(threads);
    const auto work = [&](PassCounter& counter) {
        for (std::size_t start; (start = nextBlock.fetch_add(kBlock)) < items.size();)
            for (std::size_t i = start; i < std::min(items.size(), start + kBlock); ++i) each(items[i], counter);
    };
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work, std::ref(counters[t]));
    work(counters[0]);
    for (auto& thread : pool) thread.join();
    for (const auto& counter : counters) counter.addTo(total);
}

}  // namespace

PinyinPassCounts addPinyin(PoemCollection& collection, const PinyinTables& tables, unsigned workers)
{
    const PinyinAnnotator annotator(tables);
    PinyinPassCounts counts;
    forAll(collection.poems, workers, counts, [&](Poem& poem, PassCounter& counter) {
        counter.fill(annotator, poem.title, poem.titlePinyin, false);
        counter.fill(annotator, poem.content, poem.contentPinyin, true);
    });
    forAll(collection.authors, workers, counts, [&](Author& author, PassCounter& counter) {
        counter.fill(annotator, author.name, author.namePinyin, false);
    });
    return counts;
}

std::string describePinyinPass(const PinyinPassCounts& counts)
{
    return "pinyin: " + std::to_string(counts.given) + " given, " + std::to_string(counts.read) + " read, " +
           std::to_string(counts.replaced) + " replaced, " + std::to_string(counts.unreadable) + " without a reading\n";
}

}  // namespace versolark::content
