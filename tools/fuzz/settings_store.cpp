// Fuzz target: the settings store opening any bytes as its "settings.db".
// Whatever the file held, a value set afterwards must read back: the store
// either uses the file or sets it aside and starts empty.
#include "engine/services/SqliteSettingsStore.h"
#include "tools/fuzz/FuzzInput.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static fuzz_input::Scratch scratch;
    const lark::testing::TempDir& dir = scratch.fresh();
    scratch.write("settings.db", fuzz_input::text(data, size));
    lark::SqliteSettingsStore store(dir.path());
    store.getStringForKey("user_id", "");
    store.getIntegerForKey("appUseTime_new", 0);
    store.setIntegerForKey("appUseTime_new", 7);
    store.setStringForKey("user_id", "fuzz");
    if (store.getIntegerForKey("appUseTime_new", 0) != 7 || store.getStringForKey("user_id", "") != "fuzz")
        std::abort();  // a set that returned was lost
    return 0;
}
