// An app launched straight to one screen, as the screen tests start it: the
// engine as the loading screen leaves it for the screen after it (frames of
// 0.025 s, the text resources of the assets' "strings.plist" when there is
// one, and those of the loading screen's shared images that the assets hold
// in the texture cache), then `more` for what a test's assets hold instead
// (texts of its own), then `make()`'s scene with its first frame shown.
#pragma once

#include "engine/testing/AppHarness.h"

#include <functional>

namespace lark {
class Engine;
}

namespace app_test {

void prepareAsLaunched(lark::Engine& engine);

template <typename MakeScene>
void startLaunched(lark::testing::AppHarness& app, MakeScene make, const std::function<void(lark::Engine&)>& more = {})
{
    app.startPrepared(
        [&] {
            prepareAsLaunched(app.engine());
            if (more) more(app.engine());
        },
        make);
}

}  // namespace app_test
