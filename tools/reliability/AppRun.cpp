/*
 * Builds a fresh app and a headless host for each call, hooks the listener into the event log
 * before launch so that it also hears what the app writes while starting, then runs the script and
 * hands back the runner's code.
 */
#include "tools/reliability/AppRun.h"

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/EventLog.h"
#include "engine/host/ScriptRunner.h"

#include <iostream>

namespace reliability {

int runScript(const AppSetup& setup, const std::string& dataDir, const std::string& script,
              lark::EngineServices services, std::function<void(const lark::EventLog::Entry&)> listener)
{
    const std::unique_ptr<lark::Application> app = setup.makeApp();
    lark::HeadlessHost host({setup.windowSize, setup.assetsDir, dataDir}, std::move(services));
    host.engine().log().setKeepEntries(false);
    host.engine().log().setListener(std::move(listener));
    // A launch that fails ends here, before any command of the script.
    if (!host.launch(*app)) return lark::ScriptRunner::kExpectFailed;
    std::string message;
    const int code = lark::ScriptRunner(host, dataDir).run(script, message);
    if (!message.empty()) std::cerr << "script: " << message << "\n";
    return code;
}

}  // namespace reliability
