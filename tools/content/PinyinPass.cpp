/*
 * Gives the poems and authors of a collection their pinyin on several threads. addPinyin() runs
 * forAll() over the poems and then over the authors; there each thread works through blocks of
 * items with a PinyinPass of its own, whose fill() decides text by text whether to keep, read or
 * empty the pinyin. The counts are kept by thread and added up after the join, so they need no
 * lock.
 */
#include "tools/content/PinyinPass.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace versolark::content {
namespace {

// Calls `each(item, pass)` for every item, on up to `workers` threads,
// each taking the next block of items.
template <class Item, class Each>
void forAll(std::vector<Item>& items, const PinyinTables& tables, unsigned workers, PinyinPassCounts& total, Each each)
{
    constexpr std::size_t kBlock = 256;
    std::atomic<std::size_t> nextBlock{0};
    const unsigned threads =
        std::max(1u, std::min<unsigned>(workers, static_cast<unsigned>(items.size() / kBlock) + 1));
    std::vector<PinyinPass> passes(threads, PinyinPass(tables));
    const auto work = [&](PinyinPass& pass) {
        // The atomic step hands each block to one thread. With 1000 items and enough workers, 4
        // threads share the blocks starting at 0, 256, 512 and 768, the last of which ends at
        // 1000.
        for (std::size_t start; (start = nextBlock.fetch_add(kBlock)) < items.size();)
            for (std::size_t i = start; i < std::min(items.size(), start + kBlock); ++i) each(items[i], pass);
    };
    std::vector<std::thread> pool;
    // The calling thread does the work of pass 0 itself, so one thread fewer is started.
    for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work, std::ref(passes[t]));
    work(passes[0]);
    for (auto& thread : pool) thread.join();
    for (const auto& pass : passes) total += pass.counts();
}

}  // namespace

PinyinPassCounts& PinyinPassCounts::operator+=(const PinyinPassCounts& more)
{
    // A new count must be added here too, or it stays 0 in the total.
    given += more.given;
    read += more.read;
    replaced += more.replaced;
    unreadable += more.unreadable;
    return *this;
}

void PinyinPass::fill(const std::string& text, std::string& pinyin, bool verses)
{
    const bool hadOwn = !pinyin.empty();
    if (hadOwn && pinyinAligns(text, pinyin)) {
        ++counts_.given;
        return;
    }
    std::optional<std::string> reading = verses ? annotator_.verses(text) : annotator_.line(text);
    // Each text raises exactly one count. Own pinyin that did not align counts as replaced whether
    // or not a new reading is found; an empty text without pinyin counts as read.
    ++(hadOwn ? counts_.replaced : reading ? counts_.read : counts_.unreadable);
    pinyin = reading ? std::move(*reading) : std::string();
}

void PinyinPass::poem(Poem& poem)
{
    fill(poem.title, poem.titlePinyin, false);
    fill(poem.content, poem.contentPinyin, true);
}

void PinyinPass::author(Author& author)
{
    fill(author.name, author.namePinyin, false);
}

PinyinPassCounts addPinyin(PoemCollection& collection, const PinyinTables& tables, unsigned workers)
{
    PinyinPassCounts counts;
    forAll(collection.poems, tables, workers, counts, [](Poem& poem, PinyinPass& pass) { pass.poem(poem); });
    forAll(collection.authors, tables, workers, counts, [](Author& author, PinyinPass& pass) { pass.author(author); });
    return counts;
}

std::string describePinyinPass(const PinyinPassCounts& counts)
{
    return "pinyin: " + std::to_string(counts.given) + " given, " + std::to_string(counts.read) + " read, " +
           std::to_string(counts.replaced) + " replaced, " + std::to_string(counts.unreadable) + " without a reading\n";
}

}  // namespace versolark::content
