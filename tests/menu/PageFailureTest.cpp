// A web page the system cannot open, as a parent meets it: the menu's
// pages go to a real opener program of the test's own, which fails (exits
// with an error, or is not there at all) or opens; a failure says so with
// the address, and OK goes back to where the parent was.
#include "tests/menu/MenuFixture.h"

#include "engine/core/ConfigDictionary.h"
#include "engine/core/Label.h"
#include "engine/testing/TempDir.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

class PageFailureTest : public MenuFixture {
protected:
    std::string opener(const std::string& name, int exitCode)
    {
        const fs::path path = fs::path(programs.path()) / name;
        std::ofstream(path) << "#!/bin/sh\nexit " << exitCode << "\n";
        fs::permissions(path, fs::perms::owner_all);
        return path.string();
    }
    bool dialogShown()
    {
        lark::Node* ok = harness.findByName("dialog.ok");
        return ok && app_test::shown(ok);
    }
    std::string message()
    {
        for (lark::Label* label : harness.findAll<lark::Label>())
            if (label->getString().rfind("无法打开网页", 0) == 0 && app_test::shown(label)) return label->getString();
        return "";
    }

    lark::testing::TempDir programs;
};

TEST_F(PageFailureTest, APageTheOpenerCannotOpenShowsItsAddressAndOkGoesBack)
{
    lark::ConfigDictionary config;
    ASSERT_TRUE(config.loadFile(app_test::sampleAssetsDir() + "/app_config.plist"));
    const std::string filing = config.getString("filing_lookup_url");
    const struct {
        const char* what;
        std::string opener;
        bool fails;
    } cases[] = {
        {"the opener fails", opener("failing-opener", 3), true},
        {"no opener at all", (fs::path(programs.path()) / "no-such-opener").string(), true},
        {"the opener opens it", opener("working-opener", 0), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        harness.setOpener(c.opener);
        launchAnswered();
        EXPECT_TRUE(harness.tapName("menu.filing"));
        ASSERT_TRUE(app_test::passGate(harness));
        harness.frames(2);
        EXPECT_EQ(dialogShown(), c.fails);
        EXPECT_EQ(app_test::countEvents(harness, "page_failed", "url", filing), c.fails ? 1u : 0u);
        if (c.fails) {
            EXPECT_EQ(message(), "无法打开网页\n" + filing);
            // Under the dialog the menu takes no touch: not the start button.
            harness.tapNode(harness.findByName("menu.start"));
            harness.advance(1.5);
            EXPECT_EQ(screen(), "MenuSence");
            harness.tapNode(harness.findByName("dialog.ok"));
            EXPECT_FALSE(dialogShown());
        }
        EXPECT_TRUE(harness.tapName("menu.start"));
        EXPECT_TRUE(app_test::waitForScreen(harness, "GateSence"));
        harness.stop();
    }
}

TEST_F(PageFailureTest, OverTheConsentDialogTheFailureAndItsBackKeyLeaveTheDialogAsItWas)
{
    harness.setOpener(opener("failing-opener", 1));
    seed("appUseTime_new", 0);
    launchFresh();
    EXPECT_TRUE(harness.tapName("menu.privacy"));  // the privacy policy link
    ASSERT_TRUE(app_test::passGate(harness));
    harness.frames(2);
    ASSERT_TRUE(dialogShown());
    harness.back();
    EXPECT_FALSE(dialogShown());
    EXPECT_FALSE(ended());
    EXPECT_TRUE(firstConsentShown());
    // The consent dialog works on: agreeing is taken.
    EXPECT_TRUE(harness.tapName("consent.agree"));
    EXPECT_EQ(app_test::countEvents(harness, "host", "value", "true"), 1u);
    EXPECT_FALSE(firstConsentShown());
}

}  // namespace
