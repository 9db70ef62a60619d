#include "tests/services/FormsFixture.h"

#include "engine/core/HttpClient.h"
#include "engine/core/Label.h"
#include "engine/core/Texture.h"
#include "engine/core/Transition.h"
#include "engine/ui/Button.h"

#include <atomic>

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Every byte class the encoding must carry: reserved signs, space, line
// break, Chinese and an emoji.
const std::string kTyped = "a&b=c+d e\nf 中文😀";
const std::string kTypedEncoded = "a%26b%3Dc%2Bd+e%0Af+%E4%B8%AD%E6%96%87%F0%9F%98%80";
const std::string kEarlier = "旧";
const std::string kEarlierEncoded = "%E6%97%A7";

class FormsTest : public FormsFixture {
protected:
    lark::ui::Button* commitButton() { return dynamic_cast<lark::ui::Button*>(harness.findByTag(1)); }
    bool hasLabel(const std::string& text)
    {
        for (lark::Label* label : harness.findAll<lark::Label>())
            if (label->getString() == text) return true;
        return false;
    }
};

TEST_F(FormsTest, EachFormPostsItsFieldsInOrderWithTheTextIntact)
{
    const struct {
        const FormCase& form;
        std::string body;
        Fields fields;
        std::string storedComment;
        bool showsId;
    } cases[] = {
        {kFeedback,
         "packge=com.morvane.versolark&comment=" + kTypedEncoded + "&userid=1712345678",
         {{"packge", "com.morvane.versolark"}, {"comment", kTyped}, {"userid", kUserId}},
         kTyped,
         true},
        {kReport,
         "packge=com.morvane.versolark&comment=" + kTypedEncoded + "&userid=1712345678",
         {{"packge", "com.morvane.versolark"}, {"comment", kTyped}, {"userid", kUserId}},
         kEarlier,
         true},
        // The update box starts with the stored text; typing goes after it.
        {kUpdate,
         "packge=com.morvane.versolark&comment=" + kEarlierEncoded + kTypedEncoded + "&userid=1712345678",
         {{"packge", "com.morvane.versolark"}, {"comment", kEarlier + kTyped}, {"userid", kUserId}},
         kEarlier + kTyped,
         false},
        {kDeletion,
         "packge=com.morvane.versolark&userid=1712345678",
         {{"packge", "com.morvane.versolark"}, {"userid", kUserId}},
         "",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.screen);
        FormServer own;
        serveAt(own.baseUrl());
        seed("user_comment", kEarlier);
        launch();
        open(c.form);
        EXPECT_EQ(hasLabel(std::string("ID:") + kUserId), c.showsId);
        if (c.form.hasText) typeInto(c.form, kTyped);
        commit();
        EXPECT_TRUE(dialogShown(c.form));

        const auto posts = [&] {
            for (int i = 0; i < 2000 && !own.waitForPosts(1, 5); ++i) harness.frames(1);
            return own.posts();
        }();
        ASSERT_EQ(posts.size(), 1u);
        EXPECT_EQ(posts[0].path, c.form.path);
        EXPECT_EQ(posts[0].contentType, "application/x-www-form-urlencoded");
        EXPECT_EQ(posts[0].body, c.body);
        EXPECT_EQ(posts[0].fields, c.fields);
        EXPECT_EQ(setting("user_comment"), c.storedComment);
        EXPECT_EQ(setting("user_id"), kUserId);
        harness.stop();
    }
}

TEST_F(FormsTest, CommitHappensOnceAndOnlyTheDialogLeadsOn)
{
    std::size_t committed = 0;
    for (const FormCase& form : kAllForms) {
        SCOPED_TRACE(form.screen);
        launch();
        open(form);
        if (form.hasText) typeInto(form, "写");
        commit();
        ASSERT_TRUE(dialogShown(form));
        EXPECT_FALSE(commitButton()->isEnabled());
        if (form.hasText) {
            EXPECT_FALSE(textBox()->isEnabled());
        }

        commit();
        tapSecondButton();
        harness.advance(1.5);
        EXPECT_EQ(screen(), form.screen);
        EXPECT_TRUE(dialogShown(form));
        EXPECT_EQ(postsSent(), 1u);

        tapDialogBack();
        EXPECT_TRUE(app_test::waitForScreen(harness, "MenuSence"));
        ++committed;
        EXPECT_EQ(receivedPosts(committed).size(), committed);
        harness.stop();
    }
}

TEST_F(FormsTest, BackKeyAlwaysAndTheSecondButtonWhileEditingLeadToTheMenu)
{
    const struct {
        const char* what;
        bool committed, backKey;
    } ways[] = {
        {"back key while editing", false, true},
        {"back key over the dialog", true, true},
        {"cancel or back button", false, false},
    };
    for (const FormCase& form : kAllForms) {
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(form.screen) + ": " + way.what);
            launch();
            open(form);
            if (way.committed) {
                if (form.hasText) typeInto(form, "x");
                commit();
            }
            if (way.backKey)
                harness.back();
            else
                tapSecondButton();
            harness.frames(1);
            auto* transition = dynamic_cast<lark::Transition*>(harness.scene());
            ASSERT_NE(transition, nullptr);
            EXPECT_EQ(transition->kind(), lark::Transition::Kind::Fade);
            EXPECT_FLOAT_EQ(transition->duration(), 1.0f);
            EXPECT_TRUE(app_test::waitForScreen(harness, "MenuSence"));
            harness.stop();
        }
    }
}

TEST_F(FormsTest, OnlyTheFeedbackFormHasACornerBackButtonAndOnlyBeforeTheCommit)
{
    const struct {
        const FormCase& form;
        bool committed;
        const char* after;
    } cases[] = {
        {kFeedback, false, "MenuSence"},        {kFeedback, true, "CommentSence"},     {kReport, false, "JubaoSence"},
        {kUpdate, false, "AccountUpdateSence"}, {kDeletion, false, "DelAccountSence"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form.screen) + (c.committed ? " committed" : ""));
        launch();
        open(c.form);
        if (c.committed) {
            typeInto(c.form, "x");
            commit();
        }
        for (const auto& [x, y] : {std::pair{93.f, 90.f}, {3.f, 50.f}, {50.f, 95.f}}) harness.tap(x, y);
        harness.advance(1.5);
        EXPECT_EQ(screen(), c.after);
        harness.stop();
    }
}

TEST_F(FormsTest, UpdateShowsTheLastFeedbackNeedsAnEditAndIsEmptiedByADeletion)
{
    launch();
    open(kFeedback);
    typeInto(kFeedback, "请改名 Li\nMing");
    commit();
    tapDialogBack();
    ASSERT_TRUE(app_test::waitForScreen(harness, "MenuSence"));

    open(kUpdate);
    EXPECT_EQ(textBox()->getText(), "请改名 Li\nMing");
    EXPECT_FALSE(commitButton()->isEnabled());
    commit();
    EXPECT_FALSE(dialogShown(kUpdate));
    EXPECT_EQ(postsSent(), 1u);
    typeInto(kUpdate, "!");
    EXPECT_TRUE(commitButton()->isEnabled());
    commit();
    EXPECT_TRUE(dialogShown(kUpdate));
    tapDialogBack();
    ASSERT_TRUE(app_test::waitForScreen(harness, "MenuSence"));

    open(kDeletion);
    commit();
    tapDialogBack();
    ASSERT_TRUE(app_test::waitForScreen(harness, "MenuSence"));
    open(kUpdate);
    EXPECT_EQ(textBox()->getText(), "");

    const auto posts = receivedPosts(3);
    ASSERT_EQ(posts.size(), 3u);
    EXPECT_EQ(posts[1].fields[1], (std::pair<std::string, std::string>{"comment", "请改名 Li\nMing!"}));
    EXPECT_EQ(posts[2].path, "/app/delAccount.php");
    EXPECT_EQ(setting("user_id"), kUserId);
}

TEST_F(FormsTest, DeletingAllTheTextDisablesCommitAgain)
{
    for (const FormCase* form : {&kFeedback, &kReport, &kUpdate}) {
        SCOPED_TRACE(form->screen);
        launch();
        open(*form);
        typeInto(*form, "好a");
        EXPECT_TRUE(commitButton()->isEnabled());
        // What the keyboard's delete key does to the box being edited.
        lark::TextInputTarget* keyboard = harness.engine().events().textInputTarget();
        ASSERT_NE(keyboard, nullptr);
        keyboard->deleteBackward();
        EXPECT_TRUE(commitButton()->isEnabled());
        keyboard->deleteBackward();
        EXPECT_FALSE(commitButton()->isEnabled());
        commit();
        EXPECT_FALSE(dialogShown(*form));
        EXPECT_EQ(postsSent(), 0u);
        harness.stop();
    }
}

TEST_F(FormsTest, TheBoxTakes500ChineseCharactersAndRefusesThe501st)
{
    std::string fiveHundred;
    for (int i = 0; i < 500; ++i) fiveHundred += "字";
    launch();
    open(kFeedback);
    typeInto(kFeedback, fiveHundred);
    EXPECT_EQ(textBox()->getText(), fiveHundred);
    harness.type("多");
    EXPECT_EQ(textBox()->getText(), fiveHundred);
    commit();
    const auto posts = receivedPosts(1);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].fields.at(1).second, fiveHundred);
}

TEST_F(FormsTest, DeletionScreenIsSilentWithTheSoundFlagOffTheOtherFormsAreNot)
{
    GameUtil::isSoundOpen = false;
    const struct {
        const FormCase& form;
        std::size_t perControl;
    } cases[] = {{kDeletion, 0}, {kUpdate, 1}, {kFeedback, 1}, {kReport, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.form.screen);
        for (const char* control : {"commit and dialog back", "second button", "back key"}) {
            SCOPED_TRACE(control);
            launch();
            open(c.form);
            if (c.form.hasText) typeInto(c.form, "x");
            const std::size_t before = buttonSounds();
            const std::string which = control;
            if (which == "commit and dialog back") {
                commit();
                EXPECT_EQ(buttonSounds(), before + c.perControl);
                tapDialogBack();
                EXPECT_EQ(buttonSounds(), before + 2 * c.perControl);
            } else if (which == "second button") {
                tapSecondButton();
                EXPECT_EQ(buttonSounds(), before + c.perControl);
            } else {
                harness.back();
                EXPECT_EQ(buttonSounds(), before + c.perControl);
            }
            EXPECT_TRUE(app_test::waitForScreen(harness, "MenuSence"));
            harness.stop();
        }
    }
}

TEST_F(FormsTest, AServiceThatIsDownOrSilentChangesNothingTheChildSees)
{
    SilentServer silent;
    const struct {
        const char* what;
        std::string base;
        bool answersFail;  // the client's completion comes back at once
    } services[] = {
        {"down", "http://127.0.0.1:" + std::to_string(closedPort()), true},
        {"silent", "http://127.0.0.1:" + std::to_string(silent.port()), false},
    };
    for (const auto& service : services) {
        SCOPED_TRACE(service.what);
        serveAt(service.base);
        launch();
        open(kFeedback);
        typeInto(kFeedback, "没有人在听");
        commit();
        harness.frames(2);
        const lark::Image committed = harness.screenshot();
        if (service.answersFail) {
            // The client works in order: once a later request's completion
            // has run on the main thread, the form's has run before it.
            std::atomic<bool> drained{false};
            lark::HttpRequest barrier;
            barrier.method = "GET";
            barrier.url = server.baseUrl() + "/barrier";
            harness.engine().http().send(barrier, [&](const lark::HttpResponse&) { drained = true; });
            for (int i = 0; i < 2000 && !drained; ++i) {
                server.waitForPosts(1, 5);
                harness.frames(1);
            }
            ASSERT_TRUE(drained);
        } else {
            harness.advance(3);
        }
        EXPECT_EQ(screen(), "CommentSence");
        EXPECT_TRUE(dialogShown(kFeedback));
        const lark::Image later = harness.screenshot();
        EXPECT_TRUE(later.rgba == committed.rgba);
        tapDialogBack();
        EXPECT_TRUE(app_test::waitForScreen(harness, "MenuSence"));
        harness.stop();
    }
}

TEST_F(FormsTest, WithoutAConfiguredServiceNothingIsSentAndTheDialogStillShows)
{
    writeConfig("<key>page_base_url</key><string>" + server.baseUrl() + "</string>");
    launch();
    open(kDeletion);
    commit();
    EXPECT_TRUE(dialogShown(kDeletion));
    EXPECT_EQ(postsSent(), 0u);
    tapDialogBack();
    EXPECT_TRUE(app_test::waitForScreen(harness, "MenuSence"));
}

TEST_F(FormsTest, AnEmptyUserIdIsShownAsIdAloneAndSentEmpty)
{
    launch();
    // Emptied behind the menu's back, after it made sure of an id.
    seed("user_id", "");
    open(kReport);
    EXPECT_TRUE(hasLabel("ID:"));
    typeInto(kReport, "x");
    commit();
    const auto posts = receivedPosts(1);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].body, "packge=com.morvane.versolark&comment=x&userid=");
}

TEST_F(FormsTest, AButtonActsOnlyWhenTheTouchEndsOnIt)
{
    for (const FormCase& form : kAllForms) {
        SCOPED_TRACE(form.screen);
        launch();
        open(form);
        if (form.hasText) typeInto(form, "x");
        const std::size_t soundsBefore = buttonSounds();
        // Pressed on a button, lifted beside it.
        harness.drag(35, 10, 5, 10, 0.2);
        harness.drag(65, 10, 95, 10, 0.2);
        harness.advance(1.5);
        EXPECT_EQ(screen(), form.screen);
        EXPECT_FALSE(dialogShown(form));
        EXPECT_EQ(buttonSounds(), soundsBefore);
        EXPECT_EQ(postsSent(), 0u);
        harness.stop();
    }
}

}  // namespace
