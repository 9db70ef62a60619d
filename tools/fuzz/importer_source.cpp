// Fuzz target: the importer's own source format. The input is an authors
// file and a poems file, split at the first NUL byte; a collection that
// reads is written into a content database. Bad input is a ContentError
// naming the file, never a crash or another exception.
#include "tools/content/ContentDatabase.h"
#include "tools/content/ContentError.h"
#include "tools/content/SourceReader.h"
#include "tools/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using namespace versolark::content;
    static fuzz_input::Scratch scratch;
    const lark::testing::TempDir& dir = scratch.fresh();
    const auto [authors, poems] = fuzz_input::halves(fuzz_input::text(data, size));
    scratch.write("authors.json", authors);
    scratch.write("poems.json", poems);
    try {
        const PoemCollection collection = readCollection(readAuthors(dir.file("authors.json")), dir.file("poems.json"));
        writeContentDatabase(collection, dir.file("out.db"));
    } catch (const ContentError&) {
    }
    return 0;
}
