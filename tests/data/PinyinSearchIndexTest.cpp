// The rows of poem ids of the pinyin search tables: every shape of list
// read back as written, and damaged or hostile rows read safely, giving
// no ids at all where the row's parts do not fit what it claims.
#include "data/PinyinSearchIndex.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

namespace index = pinyin_search_index;

std::vector<long long> read(const std::string& blob)
{
    std::vector<long long> ids;
    index::readIds(reinterpret_cast<const unsigned char*>(blob.data()), blob.size(),
                   [&](long long id) { ids.push_back(id); });
    return ids;
}

std::vector<long long> randomIds(std::size_t count, long long span, unsigned seed)
{
    std::mt19937_64 random(seed);
    std::vector<long long> ids;
    for (std::size_t i = 0; i < count; ++i) ids.push_back(static_cast<long long>(random() % span));
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    return ids;
}

std::vector<long long> run(long long from, long long to)
{
    std::vector<long long> ids;
    for (long long id = from; id <= to; ++id) ids.push_back(id);
    return ids;
}

TEST(PinyinSearchIndexTest, EveryShapeOfListIsReadBackAsWritten)
{
    const std::vector<std::vector<long long>> lists = {
        {0},
        {1},
        {345438},
        {1, 2},
        {7, 1000000},
        run(1, 300),                                 // every poem
        run(5000, 5127),                             // a block of neighbours far from 0
        {1, 1ll << 20, 1ll << 40, (1ll << 47) + 3},  // ids far apart
        randomIds(10, 1000000, 1),
        randomIds(4000, 345438, 2),
        randomIds(60000, 345438, 3),  // dense
        randomIds(200000, 300000, 4),
    };
    for (const auto& ids : lists) {
        SCOPED_TRACE(std::to_string(ids.size()) + " ids to " + std::to_string(ids.back()));
        const std::string blob = index::encodedIds(ids);
        EXPECT_EQ(read(blob), ids);
        // About two bits and the log of the mean gap an id, and a byte or two of header.
        const double gap = static_cast<double>(ids.back() + 1) / static_cast<double>(ids.size());
        EXPECT_LE(static_cast<double>(blob.size()), ids.size() * (2.0 + std::max(0.0, std::log2(gap))) / 8 + 11);
    }
    EXPECT_TRUE(index::encodedIds({}).empty());
    EXPECT_TRUE(read("").empty());
}

// Every read stays within the row and allocates nothing by its claims;
// what it gives is ascending and never more than the row could hold.
TEST(PinyinSearchIndexTest, DamagedOrHostileRowsGiveNoIdsOrAnAscendingStart)
{
    const std::string good = index::encodedIds(randomIds(500, 20000, 7));
    const auto header = [](unsigned long long count, unsigned width) {
        std::string out;
        for (unsigned long long value = count * 64 + width;; value >>= 7) {
            out += static_cast<char>((value & 0x7f) | (value >= 0x80 ? 0x80 : 0));
            if (value < 0x80) break;
        }
        return out;
    };
    struct Case {
        const char* what;
        std::string blob;
        bool none;  // whether the row must give no id at all
    };
    std::vector<Case> cases = {
        {"a header alone", header(1, 3), true},
        {"a header that never ends", std::string(12, '\xff'), true},
        {"a count of zero", header(0, 2) + std::string(4, '\xff'), true},
        {"a count far beyond the row", header(1ull << 50, 1) + std::string(16, '\xff'), true},
        {"the largest count a varint holds", std::string(9, '\xff') + "\x7f" + std::string(8, '\x01'), true},
        {"a width beyond any id", header(1, 63) + std::string(16, '\xff'), true},
        {"low parts filling the row", header(8, 8) + std::string(8, '\x01'), true},
        {"too few ones", header(3, 0) + "\x03", true},
        {"too many ones", header(2, 0) + "\x07", true},
        {"tops past any id", header(1, 48) + std::string(6 + 2048, '\0') + "\x01", true},
        {"the last id at the widest width", header(1, 48) + std::string(6 + 7, '\0') + "\x80", false},
        {"equal ids", header(2, 1) + "\x03" + "\x03", false},
        {"ids that go down", header(2, 4) + "\x0f" + "\x03", false},
        {"zeros after the row", good + std::string(9, '\0'), false},
        {"a stray byte after the row", good + "\x01", true},
    };
    for (std::size_t cut = 0; cut < good.size(); ++cut) cases.push_back({"cut short", good.substr(0, cut), true});
    for (std::size_t at = 0; at < good.size(); ++at) {
        std::string flipped = good;
        flipped[at] = static_cast<char>(flipped[at] ^ (1 << (at % 8)));
        cases.push_back({"a bit flipped", flipped, false});
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.what) + " (" + std::to_string(c.blob.size()) + " bytes)");
        const std::vector<long long> ids = read(c.blob);
        if (c.none) {
            EXPECT_TRUE(ids.empty());
        }
        EXPECT_LE(ids.size(), c.blob.size() * 8);
        EXPECT_TRUE(std::adjacent_find(ids.begin(), ids.end(), std::greater_equal<>()) == ids.end());
        EXPECT_TRUE(std::all_of(ids.begin(), ids.end(), [](long long id) { return id >= 0 && id < (1ll << 62); }));
    }
    EXPECT_EQ(read(good + std::string(9, '\0')), read(good));
    EXPECT_EQ(read(header(1, 48) + std::string(6 + 7, '\0') + "\x80"), std::vector<long long>{63ll << 48});
    EXPECT_EQ(read(header(2, 1) + "\x03" + "\x03"), std::vector<long long>{1});
    EXPECT_EQ(read(header(2, 4) + "\x0f" + "\x03"), std::vector<long long>{15});
}

}  // namespace
