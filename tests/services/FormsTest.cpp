/*
 * Drives the forms from the menu button to the service's answer and checks three records against
 * each other: the app's event log, the posts a loopback server received and the stored settings.
 * Most tests launch, open a form, type, commit and wait for a result, then look at the dialog, and
 * stop the harness before a loop launches again. The service address sits in a config file that a
 * test can rewrite while the app runs, which is how a failing service is replaced by a working one
 * before a retry.
 */
#include "tests/services/FormsFixture.h"

#include "engine/core/Clipboard.h"
#include "engine/core/HttpClient.h"
#include "engine/core/Label.h"
#include "engine/core/Texture.h"
#include "engine/core/Transition.h"
#include "engine/ui/Button.h"

#include <atomic>
#include <chrono>
#include <functional>

namespace {

using Fields = std::vector<std::pair<std::string, std::string>>;

// Every byte class the encoding must carry: reserved signs, space, line
// break, Chinese and an emoji.
const std::string kTyped = "a&b=c+d e\nf 中文😀";
// The space becomes a plus and the typed plus %2B, so the two stay distinct. The line break is a
// single %0A, each Chinese character takes three bytes and the emoji four.
const std::string kTypedEncoded = "a%26b%3Dc%2Bd+e%0Af+%E4%B8%AD%E6%96%87%F0%9F%98%80";
// Seeded as the stored comment before a launch, so that a test can tell stored text from typed
// text.
const std::string kEarlier = "旧";
const std::string kEarlierEncoded = "%E6%97%A7";

class FormsTest : public FormsFixture {
protected:
    // Tag 1 is the commit button on each of the four forms, so a form must be open. The cast gives
    // null for a node of another type.
    lark::ui::Button* commitButton() { return dynamic_cast<lark::ui::Button*>(harness.findByTag(1)); }
    // Asks for visibility too, because a label may exist while it is hidden.
    bool hasShownLabel(const std::string& text)
    {
        for (lark::Label* label : harness.findAll<lark::Label>())
            if (label->getString() == text && app_test::shown(label)) return true;
        return false;
    }
    // Finds hidden labels as well; it answers whether the text is on the screen's tree at all.
    bool hasLabel(const std::string& text)
    {
        for (lark::Label* label : harness.findAll<lark::Label>())
            if (label->getString() == text) return true;
        return false;
    }
    // ServerError is answered with 500. Refused finds no listener and Silent connects but waits
    // until the time-out; with no answer to take a status from, both are reported as 0.
    enum class Failure { ServerError, Refused, Silent };
    // The form fails to post in that way, keeps what was typed, and its
    // retry, to a service that takes it, sends the same body once more.
    void failThenRetry(const FormCase& form, Failure failure)
    {
        const std::string typed = "想听《静夜思》";
        SCOPED_TRACE(form.screen);
        // A server for this call alone, so its count of posts starts at zero. Both servers live
        // until the method ends, which keeps the silent port open while the app waits on it.
        FormServer own;
        SilentServer silent;
        const std::string base = failure == Failure::ServerError ? own.baseUrl()
                                 : failure == Failure::Refused   ? "http://127.0.0.1:" + std::to_string(closedPort())
                                                                 : "http://127.0.0.1:" + std::to_string(silent.port());
        // A one-second bound, so that the silent service gives up soon.
        writeConfig("<key>service_base_url</key><string>" + base +
                    "</string><key>service_timeout_seconds</key><integer>1</integer>");
        // Matters for the server error alone; in the other two cases the first post goes to
        // another port.
        own.answerWith(failure == Failure::ServerError ? 500 : 200);
        // Stored before the launch, so the update form opens with this text in its box.
        seed("user_comment", kEarlier);
        launch();
        open(form);
        if (form.hasText) typeInto(typed);
        commit();
        harness.frames(1);
        // Sending: commit takes no touch, the label says so, no dialog yet.
        EXPECT_FALSE(commitButton()->isEnabled());
        // A refused connection can fail within that one frame, so the result may already be there
        // in place of the label.
        EXPECT_TRUE(sendingShown() || app_test::countEvents(harness, "form_result") == 1);
        ASSERT_TRUE(awaitResults(1));
        EXPECT_FALSE(sendingShown());
        EXPECT_TRUE(failureShown());
        EXPECT_FALSE(dialogShown(form));
        const auto result = harness.eventsOf("form_result").back();
        EXPECT_EQ(result.get("path"), form.path);
        EXPECT_EQ(result.get("ok"), "false");
        EXPECT_EQ(result.get("status"), failure == Failure::ServerError ? "500" : "0");
        // Typed text stays; a deletion empties the stored text as it commits.
        const std::string name = form.screen;
        // The update box already holds the stored text and typing is appended: "旧" and the typed
        // line are kept together.
        const std::string kept = name == "AccountUpdateSence" ? kEarlier + typed : typed;
        if (form.hasText) {
            EXPECT_EQ(textBox()->getText(), kept);
        }
        // The feedback and update forms store what they commit, as ever.
        EXPECT_EQ(setting("user_comment"), name == "DelAccountSence" ? "" : name == "JubaoSence" ? kEarlier : kept);
        // Taken from the client's log, since a refused or silent post reaches no server that could
        // record it.
        const std::string firstBody = harness.eventsOf("http").back().get("body");

        own.answerWith(200);
        // The address is read at the next post, so the running app sends its retry to the working
        // server.
        serveAt(own.baseUrl());
        // 1 after a server error, whose first post did arrive, and 0 in the other two cases. The
        // retry must add exactly one.
        const std::size_t before = own.posts().size();
        tapRetry();
        // The count includes the failed attempt, hence 2.
        ASSERT_TRUE(awaitResults(2));
        EXPECT_TRUE(dialogShown(form));
        EXPECT_FALSE(failureShown());
        EXPECT_EQ(harness.eventsOf("form_result").back().get("ok"), "true");
        EXPECT_EQ(harness.eventsOf("form_result").back().get("status"), "200");
        const auto posts = own.posts();
        ASSERT_EQ(posts.size(), before + 1);
        EXPECT_EQ(posts.back().body, firstBody);
        EXPECT_EQ(posts.back().path, form.path);
        if (name == "DelAccountSence") {
            EXPECT_EQ(setting("user_comment"), "");
        }
        tapDialogBack();
        EXPECT_TRUE(app_test::waitForScreen(harness, "MenuSence"));
        harness.stop();
    }
    bool sendingShown()
    {
        for (lark::Label* label : harness.findAll<lark::Label>())
            if (label->getString() == "正在发送…" && app_test::shown(label)) return true;
        return false;
    }
};

TEST_F(FormsTest, EachFormPostsItsFieldsInOrderWithTheTextIntact)
{
    // The cases differ in what they leave behind: feedback stores the typed text, the report
    // leaves the earlier one, the update stores both joined, and the deletion empties it.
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
        // A new server for each form, so exactly one post is expected every time.
        FormServer own;
        serveAt(own.baseUrl());
        seed("user_comment", kEarlier);
        launch();
        open(c.form);
        EXPECT_EQ(hasLabel(std::string("ID:") + kUserId), c.showsId);
        if (c.form.hasText) typeInto(kTyped);
        commit();
        ASSERT_TRUE(awaitResults());
        EXPECT_TRUE(dialogShown(c.form));

        // The fixture's own helper reads the fixture's server, so this loop does the same for the
        // local one. It steps a frame between waits of 5 ms, about 10 seconds at most.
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
        // The deletion empties the comment but leaves the user id in the settings.
        EXPECT_EQ(setting("user_id"), kUserId);
        harness.stop();
    }
}

TEST_F(FormsTest, CommitHappensOnceAndOnlyTheDialogLeadsOn)
{
    // The fixture's server lives through the whole loop, so its record grows by one for each form,
    // while the app's log is expected to show one post per launch.
    std::size_t committed = 0;
    for (const FormCase& form : kAllForms) {
        SCOPED_TRACE(form.screen);
        launch();
        open(form);
        if (form.hasText) typeInto("写");
        commit();
        ASSERT_TRUE(awaitResults());
        ASSERT_TRUE(dialogShown(form));
        EXPECT_FALSE(commitButton()->isEnabled());
        if (form.hasText) {
            EXPECT_FALSE(textBox()->isEnabled());
        }

        // Both buttons now lie under the dialog; tapping them must neither post again nor leave
        // the screen.
        commit();
        tapSecondButton();
        // Longer than the one-second fade, so a screen change wrongly begun would have finished by
        // now.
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
    // The second button over the dialog is absent here because it does nothing there, as the test
    // before this one checks.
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
                if (form.hasText) typeInto("x");
                commit();
            }
            if (way.backKey)
                harness.back();
            else
                tapSecondButton();
            // One frame lets the scene change begin. While it runs, the transition itself is the
            // current scene, and its kind and duration can be read.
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
            typeInto("x");
            commit();
        }
        // The first point is the feedback form's corner button; the other two hit no button on
        // these forms. The same three taps must therefore leave an uncommitted feedback form and
        // nothing else.
        for (const auto& [x, y] : {std::pair{93.f, 90.f}, {3.f, 50.f}, {50.f, 95.f}}) harness.tap(x, y);
        harness.advance(1.5);
        EXPECT_EQ(screen(), c.after);
        harness.stop();
    }
}

TEST_F(FormsTest, UpdateShowsTheLastFeedbackNeedsAnEditAndIsEmptiedByADeletion)
{
    // A single launch covers all the visits, because the later forms depend on what the earlier
    // ones stored.
    launch();
    open(kFeedback);
    typeInto("请改名 Li\nMing");
    commit();
    ASSERT_TRUE(awaitResults(1));
    tapDialogBack();
    ASSERT_TRUE(app_test::waitForScreen(harness, "MenuSence"));

    open(kUpdate);
    EXPECT_EQ(textBox()->getText(), "请改名 Li\nMing");
    // The text is not empty but equals what is stored, so there is no change to send yet.
    EXPECT_FALSE(commitButton()->isEnabled());
    commit();
    EXPECT_FALSE(dialogShown(kUpdate));
    // Still the feedback's post alone: the tap on the disabled button sent nothing.
    EXPECT_EQ(postsSent(), 1u);
    typeInto("!");
    EXPECT_TRUE(commitButton()->isEnabled());
    commit();
    ASSERT_TRUE(awaitResults(2));
    EXPECT_TRUE(dialogShown(kUpdate));
    tapDialogBack();
    ASSERT_TRUE(app_test::waitForScreen(harness, "MenuSence"));

    open(kDeletion);
    commit();
    ASSERT_TRUE(awaitResults(3));
    tapDialogBack();
    ASSERT_TRUE(app_test::waitForScreen(harness, "MenuSence"));
    open(kUpdate);
    // The deletion emptied the stored comment, so the box has nothing to start with.
    EXPECT_EQ(textBox()->getText(), "");

    const auto posts = receivedPosts(3);
    ASSERT_EQ(posts.size(), 3u);
    // Index 1 is the comment, between packge and userid. The exclamation mark shows that typing
    // went to the end of the stored text.
    EXPECT_EQ(posts[1].fields[1], (std::pair<std::string, std::string>{"comment", "请改名 Li\nMing!"}));
    EXPECT_EQ(posts[2].path, "/app/delAccount.php");
    EXPECT_EQ(setting("user_id"), kUserId);
}

TEST_F(FormsTest, TheDeletionAsksOnceMoreAndOnlyItsConfirmationPosts)
{
    launch();
    open(kDeletion);
    // The question counts as asked only while its confirm button is visible, since the node may be
    // there but hidden.
    auto asked = [this] {
        lark::Node* confirm = harness.findByName("dialog.confirm");
        return confirm && app_test::shown(confirm);
    };
    const struct {
        const char* what;
        std::function<void()> answer;
    } nos[] = {
        {"再想想", [this] { harness.tapNode(harness.findByName("dialog.cancel")); }},
        {"the back key", [this] { harness.back(); }},
    };
    for (const auto& no : nos) {
        SCOPED_TRACE(no.what);
        // The button is tapped directly: the fixture's commit() would confirm the question at
        // once. The second round also shows that a refusal leaves the form ready to ask again.
        EXPECT_TRUE(harness.tapName("form.commit"));
        ASSERT_TRUE(asked());
        EXPECT_TRUE(hasLabel("注销后，账号和记录将无法恢复。确定要注销吗？"));
        // Taps beside the question, on the form's own buttons under it: nothing.
        for (const auto& [x, y] : {std::pair{35.f, 10.f}, {65.f, 10.f}, {50.f, 90.f}}) harness.tap(x, y);
        // The first two points are the form's commit and back buttons. Had a tap gone through, the
        // screen would change or the question would close.
        EXPECT_TRUE(asked());
        no.answer();
        harness.advance(1.5);
        EXPECT_FALSE(asked());
        EXPECT_EQ(screen(), "DelAccountSence");
        EXPECT_EQ(postsSent(), 0u);
    }
    EXPECT_TRUE(harness.tapName("form.commit"));
    harness.tapNode(harness.findByName("dialog.confirm"));
    ASSERT_TRUE(awaitResults(1));
    EXPECT_TRUE(dialogShown(kDeletion));
    ASSERT_EQ(receivedPosts(1).size(), 1u);
    EXPECT_EQ(receivedPosts(1)[0].path, "/app/delAccount.php");
}

TEST_F(FormsTest, ADisabledCommitBuzzesAndSaysWhyUntilTheTextChanges)
{
    // The hint follows from the box, not the store alone. Feedback and report open empty despite
    // the stored text and ask for words; the update form asks for a change when it has text and
    // for words when it has none.
    const struct {
        const FormCase& form;
        const char* stored;
        const char* hint;
    } cases[] = {
        {kFeedback, "旧", "先写几句话吧"},
        {kReport, "旧", "先写几句话吧"},
        {kUpdate, "旧", "修改后才能提交"},
        {kUpdate, "", "先写几句话吧"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.form.screen) + " " + c.hint);
        seed("user_comment", c.stored);
        launch();
        open(c.form);
        EXPECT_FALSE(hasShownLabel(c.hint));
        // A baseline, because the way through the menu and the gate may already have made sounds.
        const std::size_t buzzes = app_test::countEvents(harness, "effect", "file", "ef_wrong.mp3");
        commit();
        EXPECT_EQ(app_test::countEvents(harness, "effect", "file", "ef_wrong.mp3"), buzzes + 1);
        EXPECT_TRUE(hasShownLabel(c.hint));
        EXPECT_EQ(postsSent(), 0u);
        typeInto("好");
        EXPECT_FALSE(hasShownLabel(c.hint));
        commit();
        // A commit with text in the box adds no further buzz.
        EXPECT_EQ(app_test::countEvents(harness, "effect", "file", "ef_wrong.mp3"), buzzes + 1);
        EXPECT_TRUE(awaitResults(1));
        harness.stop();
    }
}

TEST_F(FormsTest, DeletingAllTheTextDisablesCommitAgain)
{
    for (const FormCase* form : {&kFeedback, &kReport, &kUpdate}) {
        SCOPED_TRACE(form->screen);
        launch();
        open(*form);
        // One character of three bytes and one of a single byte. The first delete takes the "a";
        // the second must take the whole "好", as removing one byte would leave the box non-empty
        // and commit enabled.
        typeInto("好a");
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
    // 500 characters are 1500 bytes in UTF-8, so a limit counted in bytes would cut this text to a
    // third.
    std::string fiveHundred;
    for (int i = 0; i < 500; ++i) fiveHundred += "字";
    launch();
    open(kFeedback);
    typeInto(fiveHundred);
    EXPECT_EQ(textBox()->getText(), fiveHundred);
    // Typed without another tap, since the box is still being edited.
    harness.type("多");
    EXPECT_EQ(textBox()->getText(), fiveHundred);
    commit();
    const auto posts = receivedPosts(1);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].fields.at(1).second, fiveHundred);
}

// The clipboard's text goes in through the box's limit as typing does, and
// the caret blinks after it.
TEST_F(FormsTest, PastedTextStopsAt500CharactersAndTheCaretBlinksAfterIt)
{
    std::string sixHundred;
    for (int i = 0; i < 600; ++i) sixHundred += "诗";
    launch();
    open(kFeedback);
    EXPECT_FALSE(textBox()->isCaretShown());
    EXPECT_TRUE(harness.tapName("form.box"));
    EXPECT_TRUE(textBox()->isCaretShown());
    harness.engine().clipboard().setText(sixHundred);
    harness.paste();
    // substr counts bytes: 500 characters of three bytes are the first 1500 of 1800. The cut falls
    // between characters.
    EXPECT_EQ(textBox()->getText(), sixHundred.substr(0, 500 * 3));
    EXPECT_TRUE(textBox()->isEditing());
    EXPECT_TRUE(textBox()->isCaretShown());
    // One blink period hides the caret and a second brings it back.
    harness.advance(lark::ui::EditBox::kCaretBlinkSeconds);
    EXPECT_FALSE(textBox()->isCaretShown());
    harness.advance(lark::ui::EditBox::kCaretBlinkSeconds);
    EXPECT_TRUE(textBox()->isCaretShown());
    commit();
    const auto posts = receivedPosts(1);
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].fields.at(1).second, sixHundred.substr(0, 500 * 3));
}

TEST_F(FormsTest, DeletionScreenIsSilentWithTheSoundFlagOffTheOtherFormsAreNot)
{
    // The flag is static and outlives the app, so it holds over the launches below; the fixture's
    // TearDown turns it on again for later tests.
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
            if (c.form.hasText) typeInto("x");
            // Counted after the form is open and filled in, so sounds from the menu and the gate
            // do not matter.
            const std::size_t before = buttonSounds();
            const std::string which = control;
            if (which == "commit and dialog back") {
                commit();
                EXPECT_EQ(buttonSounds(), before + c.perControl);
                ASSERT_TRUE(awaitResults());
                tapDialogBack();
                // Two controls were used by now, commit and the dialog's back button, so the sound
                // is expected twice, or not at all on the deletion screen.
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

TEST_F(FormsTest, AServerErrorShowsTheFailureAndARetrySendsTheSameBodyOnceMore)
{
    for (const FormCase& form : kAllForms) failThenRetry(form, Failure::ServerError);
}

TEST_F(FormsTest, ARefusedConnectionShowsTheFailureAndARetrySendsTheSameBodyOnceMore)
{
    for (const FormCase& form : kAllForms) failThenRetry(form, Failure::Refused);
}

// The feedback form stands for the three with a text box.
TEST_F(FormsTest, AServiceThatNeverAnswersShowsTheFailureAfterTheTimeOutAndARetrySendsTheSameBody)
{
    // Each form waits out the one-second bound set in the helper.
    for (const FormCase* form : {&kFeedback, &kDeletion}) failThenRetry(*form, Failure::Silent);
}

TEST_F(FormsTest, BackFromTheFailureTheFormIsAsItWasAndCanBeChanged)
{
    // The port was released before the call returned, so the connection is refused and the first
    // attempt fails.
    serveAt("http://127.0.0.1:" + std::to_string(closedPort()));
    launch();
    open(kFeedback);
    typeInto("第一句");
    commit();
    ASSERT_TRUE(awaitResults(1));
    ASSERT_TRUE(failureShown());
    // Under the failure dialog the form's own buttons do nothing.
    tapSecondButton();
    harness.advance(1.5);
    EXPECT_EQ(screen(), "CommentSence");

    tapBackToForm();
    EXPECT_FALSE(failureShown());
    EXPECT_TRUE(commitButton()->isEnabled());
    typeInto("，第二句");
    EXPECT_EQ(textBox()->getText(), "第一句，第二句");
    // Changed while the form is open; the next commit reads the new address.
    serveAt(server.baseUrl());
    commit();
    ASSERT_TRUE(awaitResults(2));
    EXPECT_TRUE(dialogShown(kFeedback));
    const auto posts = receivedPosts(1);
    // The first attempt went to the closed port, so this server sees the second one alone, with
    // both sentences.
    ASSERT_EQ(posts.size(), 1u);
    EXPECT_EQ(posts[0].fields.at(1).second, "第一句，第二句");
}

TEST_F(FormsTest, WithoutAConfiguredServiceNothingIsSentAndTheFailureShows)
{
    // The file stays well formed and has an address under another key, which must not be used for
    // posts.
    writeConfig("<key>page_base_url</key><string>" + server.baseUrl() + "</string>");
    launch();
    open(kDeletion);
    commit();
    // No wait comes before this check: with no address there is no request, so the failure shows
    // at once, with status 0 as for an unreachable service.
    EXPECT_TRUE(failureShown());
    EXPECT_FALSE(dialogShown(kDeletion));
    EXPECT_EQ(postsSent(), 0u);
    EXPECT_EQ(harness.eventsOf("form_result").back().get("status"), "0");
    harness.back();
    EXPECT_TRUE(app_test::waitForScreen(harness, "MenuSence"));
}

TEST_F(FormsTest, AnEmptyUserIdIsShownAsIdAloneAndSentEmpty)
{
    launch();
    // Emptied behind the menu's back, after it made sure of an id.
    seed("user_id", "");
    open(kReport);
    EXPECT_TRUE(hasLabel("ID:"));
    typeInto("x");
    commit();
    const auto posts = receivedPosts(1);
    ASSERT_EQ(posts.size(), 1u);
    // The field is still sent with its name and an empty value, not left out.
    EXPECT_EQ(posts[0].body, "packge=com.morvane.versolark&comment=x&userid=");
}

TEST_F(FormsTest, AButtonActsOnlyWhenTheTouchEndsOnIt)
{
    for (const FormCase& form : kAllForms) {
        SCOPED_TRACE(form.screen);
        launch();
        open(form);
        // Text enables commit, so the missing post below is due to where the touch ended and not
        // to a disabled button.
        if (form.hasText) typeInto("x");
        const std::size_t soundsBefore = buttonSounds();
        // Pressed on a button, lifted beside it.
        harness.drag(35, 10, 5, 10, 0.2);
        harness.drag(65, 10, 95, 10, 0.2);
        // Leaves time for a screen change to finish, had the second button acted.
        harness.advance(1.5);
        EXPECT_EQ(screen(), form.screen);
        EXPECT_FALSE(dialogShown(form));
        EXPECT_EQ(buttonSounds(), soundsBefore);
        EXPECT_EQ(postsSent(), 0u);
        harness.stop();
    }
}

}  // namespace
