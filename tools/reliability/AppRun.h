// One headless run of an app, as the app binary's scripted runs do it: a
// fresh launch on an assets folder and a data folder at the window size,
// then commands in the scripted-run language, one at a time. The monkey
// and the kill test drive their children through it, and a replay of a
// printed script through the app binary does the same.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Geometry.h"

#include <functional>
#include <memory>
#include <string>

namespace reliability {

using AppFactory = std::function<std::unique_ptr<lark::Application>()>;

struct AppSetup {
    AppFactory makeApp;
    std::string assetsDir;
    lark::Size windowSize{1280, 720};
};

// The exit code of the app binary for `script` on `dataDir`: 0 when it runs
// through, 1 when an expect fails, 2 for a bad line. Services left empty
// get the headless defaults; `listener`, when set, hears every event the
// app writes.
int runScript(const AppSetup& setup, const std::string& dataDir, const std::string& script,
              lark::EngineServices services = {}, std::function<void(const lark::EventLog::Entry&)> listener = nullptr);

}  // namespace reliability
