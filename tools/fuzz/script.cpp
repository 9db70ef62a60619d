// Fuzz target: the scripted-run parser on any text. A bad line is an
// error with its line number, never a crash.
#include "engine/host/ScriptRunner.h"
#include "tools/fuzz/FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::string error;
    auto commands = lark::ScriptRunner::parse(fuzz_input::text(data, size), error);
    if (!commands && error.rfind("line ", 0) != 0) std::abort();  // an error must name its line
    return 0;
}
