// Fuzz target: the text resource loader (XML property lists) on any bytes.
#include "engine/core/ConfigDictionary.h"
#include "tools/fuzz/FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    lark::ConfigDictionary dictionary;
    if (dictionary.loadString(fuzz_input::text(data, size))) {
        dictionary.getString("loading");
        dictionary.getInt("format");
    }
    return 0;
}
