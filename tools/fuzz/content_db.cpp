// Fuzz target: any bytes as a content database ("gushigequ.db"), read
// through the data layer with the poem modules' own queries, and the rows'
// texts through the poem text rules. Damage must give no rows or empty
// texts, never a crash.
#include "app/TextUtils.h"
#include "data/ResourcesDbSqliteManager.h"
#include "poems/PoemModuleDescriptor.h"
#include "poems/PoemQueries.h"
#include "poems/PoemText.h"
#include "tools/fuzz/FuzzInput.h"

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
    return 0;
}
