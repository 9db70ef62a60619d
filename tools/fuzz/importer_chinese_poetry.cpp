// Fuzz target: the importer's chinese-poetry JSON layouts. The input is a
// poems file and an authors file, split at the first NUL byte; what is not
// refused is written into a content database. Bad input is refused and
// listed (or a ContentError from the write), never a crash or another
// exception.
#include "tools/content/ChinesePoetryReader.h"
#include "tools/content/ContentDatabase.h"
#include "tools/content/ContentError.h"
#include "tools/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace versolark::content;
    static fuzz_input::Scratch scratch;
    const lark::testing::TempDir& dir = scratch.fresh();
    const auto [poems, authors] = fuzz_input::halves(fuzz_input::text(data, size));
    scratch.write("poems.json", poems);
    scratch.write("authors.json", authors);
    try {
        const ChinesePoetryImport imported =
            readChinesePoetry({{dir.file("poems.json")}, {dir.file("authors.json")}}, ChinesePoetryOptions{});
        describeImport(imported);
        if (!imported.collection.poems.empty()) writeContentDatabase(imported.collection, dir.file("out.db"));
    } catch (const ContentError&) {
    }
    return 0;
}
