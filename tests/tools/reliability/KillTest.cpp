#include "app/AppDelegate.h"
#include "tools/reliability/KillRun.h"
#include "tools/reliability/LoopbackAssets.h"

#include <gtest/gtest.h>

#include <sstream>

namespace reliability {
namespace {

TEST(KillTest, AFewKilledLaunchesAndWritingRunsLoseNothing)
{
    const LoopbackAssets assets(VERSOLARK_ASSETS_DIR);
    const AppSetup setup{[] { return std::make_unique<AppDelegate>(); }, assets.dir(), {1280, 720}};
    KillOptions options;
    options.seed = 12;
    options.trials = 12;
    options.scriptsDir = VERSOLARK_KILL_SCRIPTS_DIR;
    std::ostringstream log;
    const KillReport report = KillRun(setup, options).run(log);
    EXPECT_TRUE(report.failures.empty()) << log.str();
    EXPECT_EQ(report.trials, 12);
    EXPECT_GE(report.killed, 3) << log.str();
    EXPECT_GT(report.settingsWrites, 0);
}

}  // namespace
}  // namespace reliability
