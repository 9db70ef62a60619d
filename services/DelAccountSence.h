// The account deletion request: an explanation, OK and back. Committing
// posts the package and the user id to "/app/delAccount.php"; once the
// service has taken it, "user_comment" is emptied and nothing else of the
// install changes. Its button
// sounds and the back key's play only while GameUtil::isSoundOpen.
#pragma once

#include "services/ServiceSence.h"

class DelAccountSence : public ServiceSence<DelAccountSence> {
public:
    static constexpr const char* kClassName = "DelAccountSence";

    static lark::Scene* createScene() { return sceneWithNewScreen(); }

    void commitRequest() override;

private:
    friend class Sence<DelAccountSence>;
    DelAccountSence();
    void buildForm() override;
    void onAccepted() override;
};
