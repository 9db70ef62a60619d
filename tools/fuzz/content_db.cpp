// Fuzz target: any bytes as a content database ("gushigequ.db"), read
// through the data layer with the poem modules' own queries (pinyin
// searches among them), the rows' texts through the poem text rules, and
// the package check. Damage must give no rows or empty texts, never a
// crash.
#include "app/TextUtils.h"
#include "data/PackageCheck.h"
#include "data/ResourcesDbSqliteManager.h"
#include "poems/PoemModuleDescriptor.h"
#include "poems/PoemQueries.h"
#include "poems/PoemText.h"
#include "tools/fuzz/FuzzInput.h"

#include <algorithm>
#include <filesystem>

namespace {

void showRow(const PoemRecord& poem)
{
    poem_text::cardTitle(poem.title);
    poem_text::titleStyle(poem.title);
    poem_text::versesText(poem.content);
    poem_text::versesText(poem.contentPinyin);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz_input::Scratch scratch;
    const lark::testing::TempDir& dir = scratch.fresh();
    scratch.write(std::string(kPoemSongModule.dbFile), fuzz_input::text(data, size));
    ResourcesDbSqliteManager db(dir.path());
    for (const PoemSearch& search : {PoemSearch{}, PoemSearch{"李", "", "月"}}) {
        for (const Row& row : poem_queries::searchList(db, kPoemSongModule, search)) {
            for (const auto& [column, value] : row) {
                poem_text::cardTitle(value);
                leadingInt(value);
            }
        }
    }
    for (int id : {1, 2, 0x7fffffff}) showRow(poem_queries::loadPoem(db, kPoemSongModule, id));
    // Pinyin searches confirm their candidates on the rows' pinyin.
    for (const PoemSearch& search : {PoemSearch{"", "chunx", ""}, PoemSearch{"", "", "mian bu"}}) {
        const poem_queries::PoemList list = poem_queries::openList(db, kPoemSongModule, search);
        poem_queries::listIdsAt(db, kPoemSongModule, list, 1, std::min(list.count, 64));
    }
    content_db::isSound((std::filesystem::path(dir.path()) / kPoemSongModule.dbFile).string());
    return 0;
}
