// The account deletion request: an explanation, OK and back. Committing
// asks once more, in plain words ("确定注销" / "再想想"); only 确定注销 posts
// the package and the user id to "/app/delAccount.php" and empties
// "user_comment" as it does; nothing else of the install changes. Its button
// sounds and the back key's play only while GameUtil::isSoundOpen.
#pragma once

#include "app/ChoiceDialog.h"
#include "services/ServiceSence.h"

class DelAccountSence : public ServiceSence<DelAccountSence> {
public:
    static constexpr const char* kClassName = "DelAccountSence";

    static lark::Scene* createScene() { return sceneWithNewScreen(); }

    void commitRequest() override;
    void keyback() override;

private:
    friend class Sence<DelAccountSence>;
    DelAccountSence();
    void buildForm() override;
    void postRequest();

    ChoiceDialog* confirmation = nullptr;
};
