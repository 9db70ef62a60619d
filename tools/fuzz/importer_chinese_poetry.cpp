// Fuzz target: the importer's chinese-poetry JSON layout. The input is a
// poems file and an authors file, split at the first NUL byte; a collection
// that reads is written into a content database. Bad input is a
// ContentError naming the file, never a crash or another exception.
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
        const PoemCollection collection = readChinesePoetry({dir.file("poems.json")}, {dir.file("authors.json")});
        writeContentDatabase(collection, dir.file("out.db"));
    } catch (const ContentError&) {
    }
    return 0;
}
