/*
 * Builds a report form from the shared text-box screen and posts its text on commit.
 */
#include "services/JubaoSence.h"

#include "services/CommentSence.h"

#include "engine/core/Sprite.h"

JubaoSence::JubaoSence() : ServiceTextSence({.dialogPicture = "c_jubao_dialog_bg.png", .gatedSound = false}) {}

void JubaoSence::buildForm()
{
    addBackground("comment_bg.png", false);
    addIdLabel(1, 3);
    addSprite("c_jubao_title.png", 50, 72, 0.5f, 0, false)->setName("form.title");
    addTextBox(40, "");
    commitButton = addButton("c_jubao_btn_commit.png", 35, kCommitTag);
    commitButton->setEnabled(false);
    addButton("comment_btn_cancel.png", 65, kSecondTag);
}

void JubaoSence::commitRequest()
{
    // post() keeps these fields, so a retry sends the text as it was at this moment.
    post("/app/addJubao.php", {{"packge", CommentSence::packge}, {"comment", textBox->getText()}, {"userid", userId}});
}
