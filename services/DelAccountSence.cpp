/*
 * Asks for the deletion in two steps: the commit button only opens a question, and its confirming
 * choice runs postRequest(). The phase stays Editing while the question is open, because the
 * base's sendPending() is what moves it to Sending. A retry after a failure resends the kept post
 * without asking again.
 */
#include "services/DelAccountSence.h"

#include "services/CommentSence.h"

#include "engine/core/Sprite.h"

DelAccountSence::DelAccountSence() : ServiceSence({.dialogPicture = "del_account_dialog_bg.png", .gatedSound = true}) {}

void DelAccountSence::buildForm()
{
    addBackground("del_account_bg.png", false);
    addSprite("del_account_title.png", 50, 72, 0.5f, 0, false)->setName("form.title");
    addLabel(text("del_acount_content"), 54, 50, 40, 0.5f, 0, lark::Color3B::black(), {1200, 400});
    commitButton = addButton("del_account_btn_ok.png", 35, kCommitTag);
    addButton("comment_btn_back.png", 65, kSecondTag);
    // commitRequest() and keyback() use this without a null check, so it must be made with the
    // form.
    confirmation = ChoiceDialog::create(*this, true);
}

void DelAccountSence::commitRequest()
{
    confirmation->ask(text("del_account_confirm"),
                      {{"dialog.confirm", text("del_account_confirm_yes"), [this] { postRequest(); }},
                       {"dialog.cancel", text("del_account_confirm_no"), nullptr}});
}

void DelAccountSence::keyback()
{
    if (confirmation->isOpen())
        confirmation->back();
    else
        ServiceSence::keyback();
}

// The stored text goes as the request is made, whatever the service
// answers: it is the account's, and the account is asked to go.
void DelAccountSence::postRequest()
{
    storeComment("");
    post("/app/delAccount.php", {{"packge", CommentSence::packge}, {"userid", userId}});
}
