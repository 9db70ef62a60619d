/*
 * Collects free text and posts it; the buttons report to the base's onButtonClicked(), while the
 * corner picture is a plain sprite that onTouchBegan() hit-tests itself.
 */
#include "services/CommentSence.h"

#include "engine/core/Input.h"
#include "engine/core/Sprite.h"

// Other service screens send this same value, so a change here alters their posts too.
const std::string CommentSence::packge = "com.morvane.versolark";

CommentSence::CommentSence() : ServiceTextSence({.dialogPicture = "comment_dialog_bg.png", .gatedSound = false}) {}

void CommentSence::buildForm()
{
    addBackground("comment_bg.png", false);
    addIdLabel(1, 96);
    backButton = addSprite("btn_fallback4.png", 93, 90, 1, 0, false);
    backButton->setName("back");
    addSprite("comment_title.png", 50, 72, 0.5f, 0, false)->setName("form.title");
    addTextBox(40, "");
    commitButton = addButton("comment_btn_commit.png", 35, kCommitTag);
    commitButton->setEnabled(false);
    addButton("comment_btn_cancel.png", 65, kSecondTag);
}

void CommentSence::commitRequest()
{
    const std::string comment = textBox->getText();
    storeComment(comment);
    post("/app/addComment.php", {{"packge", packge}, {"comment", comment}, {"userid", userId}});
}

bool CommentSence::onTouchBegan(lark::Touch* touch)
{
    // Acts on touch down, whereas the form's buttons wait for the touch to end.
    if (phase() == Phase::Editing && lark::hitTest(backButton, touch->getLocation())) goToMenu();
    return true;
}
