// The real app on the headless harness, with a copy of the sample assets
// whose "service_base_url" points at a real server on 127.0.0.1, started
// at the main menu after the consent was given. The forms are opened with
// the menu's buttons through the parent gate and filled in with taps and
// typing.
#pragma once

#include "app/GameUtil.h"
#include "tests/app/AppTestSupport.h"
#include "tests/services/FormServer.h"

#include "engine/core/ScreenInfo.h"
#include "engine/core/Sprite.h"
#include "engine/core/Texture.h"
#include "engine/services/SqliteSettingsStore.h"
#include "engine/ui/EditBox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>

struct FormCase {
    const char* screen;
    float menuX, menuY;  // its button on the main menu
    const char* path;
    const char* dialogPicture;
    bool hasText;
    float boxY;
};

inline const FormCase kFeedback{"CommentSence", 95, 50, "/app/addComment.php", "comment_dialog_bg.png", true, 40};
inline const FormCase kReport{"JubaoSence", 5, 30, "/app/addJubao.php", "c_jubao_dialog_bg.png", true, 40};
inline const FormCase kUpdate{"AccountUpdateSence",           95,   30,   "/app/accountUpdate.php",
                              "comment_update_dialog_bg.png", true, 44.5f};
inline const FormCase kDeletion{"DelAccountSence",           95,    40, "/app/delAccount.php",
                                "del_account_dialog_bg.png", false, 0};
inline const FormCase kAllForms[] = {kFeedback, kReport, kUpdate, kDeletion};

class FormsFixture : public ::testing::Test {
protected:
    static constexpr const char* kUserId = "1712345678";

    void SetUp() override { serveAt(server.baseUrl()); }
    void TearDown() override { GameUtil::isSoundOpen = true; }

    // The service address the app reads at its next post.
    void serveAt(const std::string& base) { writeConfig("<key>service_base_url</key><string>" + base + "</string>"); }
    void writeConfig(const std::string& entries)
    {
        std::ofstream(assets.dir() + "app_config.plist")
            << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
               "<key>metadata</key><dict><key>format</key><integer>1</integer></dict>"
               "<key>data</key><dict>"
            << entries << "</dict></dict></plist>\n";
    }
    void seed(const std::string& key, const std::string& value)
    {
        lark::SqliteSettingsStore(harness.dataDir()).setStringForKey(key, value);
    }
    void launch()
    {
        lark::SqliteSettingsStore(harness.dataDir()).setIntegerForKey("appUseTime_new", 1);
        seed("user_id", kUserId);
        ASSERT_TRUE(app_test::launchToMenu(harness, app));
    }
    void open(const FormCase& form)
    {
        harness.tap(form.menuX, form.menuY);
        ASSERT_TRUE(app_test::passGate(harness)) << form.screen;
        ASSERT_TRUE(app_test::waitForScreen(harness, form.screen)) << form.screen;
    }
    void typeInto(const std::string& text)
    {
        EXPECT_TRUE(harness.tapName("form.box"));
        harness.type(text);
    }
    // The commit button, and where the form asks once more (the account
    // deletion), its 确定注销.
    void commit()
    {
        harness.tapNode(harness.findByName("form.commit"));  // also where a dialog covers it
        if (lark::Node* confirm = harness.findByName("dialog.confirm"); confirm && app_test::shown(confirm))
            harness.tapNode(confirm);
    }
    // The button beside the commit button, also where a dialog covers it.
    void tapSecondButton() { harness.tapNode(harness.findByName("form.cancel")); }
    void tapDialogBack() { EXPECT_TRUE(harness.tapName("dialog.ok")); }

    // The panel (the picture with the message) of the result or the failure dialog.
    lark::Sprite* dialogPanel(const std::string& dialogName)
    {
        lark::Node* dialog = harness.findByName(dialogName);
        return dialog ? dynamic_cast<lark::Sprite*>(dialog->getChildByName("result.panel")) : nullptr;
    }
    // Whether that dialog shows, with `picture` for its message.
    bool panelShown(const std::string& dialogName, const std::string& picture)
    {
        lark::Sprite* panel = dialogPanel(dialogName);
        return panel && app_test::shown(panel) && panel->getTexture() && panel->getTexture()->key() == picture;
    }
    bool dialogShown(const FormCase& form) { return panelShown("result.dialog", form.dialogPicture); }
    lark::ui::EditBox* textBox() { return harness.find<lark::ui::EditBox>(); }
    std::string screen() { return lark::screenClassOf(harness.scene()); }
    std::string setting(const std::string& key) { return harness.engine().settings().getStringForKey(key, "<none>"); }
    // Posts handed to the HTTP client (logged when handed over).
    std::size_t postsSent() { return app_test::countEvents(harness, "http"); }
    std::size_t buttonSounds() { return app_test::countEvents(harness, "effect", "file", "ef_btn.mp3"); }

    // Steps the app until the screen has had `count` answers (`form_result`),
    // the service's or the client's time-out; false when they did not come.
    bool awaitResults(std::size_t count = 1)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (app_test::countEvents(harness, "form_result") < count && std::chrono::steady_clock::now() < deadline) {
            harness.frames(1);
            std::this_thread::yield();
        }
        return app_test::countEvents(harness, "form_result") >= count;
    }
    bool failureShown() { return panelShown("result.failure", "form_fail_dialog_bg.png"); }
    void tapRetry() { EXPECT_TRUE(harness.tapName("dialog.retry")); }
    void tapBackToForm() { EXPECT_TRUE(harness.tapName("dialog.back")); }

    // Steps the app while the server thread has fewer than `count` posts.
    std::vector<ReceivedPost> receivedPosts(std::size_t count)
    {
        for (int i = 0; i < 2000 && !server.waitForPosts(count, 5); ++i) harness.frames(1);
        return server.posts();
    }

    app_test::AssetsCopy assets;
    FormServer server;
    lark::testing::AppHarness harness{assets.dir()};
    AppDelegate app;
};
