/*
 * Builds the account update form and turns its text into a post; the base's build() calls
 * buildForm(), and a touch that ends on the commit button leads to commitRequest().
 */
#include "services/AccountUpdateSence.h"

#include "services/CommentSence.h"

#include "engine/core/Sprite.h"

AccountUpdateSence::AccountUpdateSence()
    : ServiceTextSence({.dialogPicture = "comment_update_dialog_bg.png", .gatedSound = false})
{
}

void AccountUpdateSence::buildForm()
{
    addBackground("comment_update_bg.png", false);
    addSprite("comment_update_title.png", 50, 87, 0.5f, 0, false)->setName("form.title");
    addLabel(text("update_acount_content"), 44, 50, 59.5f, 0.5f, 0, lark::Color3B::black(), {1200, 400});
    addTextBox(44.5f, lark::Engine::current().settings().getStringForKey(settings_keys::userComment, ""));
    // Kept because lockForm() and editBoxTextChanged() switch the button through this pointer.
    commitButton = addButton("comment_update_btn_ok.png", 35, kCommitTag);
    commitButton->setEnabled(false);
    addButton("comment_btn_cancel.png", 65, kSecondTag);
}

void AccountUpdateSence::commitRequest()
{
    const std::string comment = textBox->getText();
    // Stored before any answer arrives, so even after a failed post the text pre-fills the box
    // next time.
    storeComment(comment);
    post("/app/accountUpdate.php", {{"packge", CommentSence::packge}, {"comment", comment}, {"userid", userId}});
}
