// The account update request: an explanation and a text box pre-filled
// with the last committed text ("user_comment"); OK starts disabled even
// when the box is filled, so only an edited text can be sent. Committing
// stores the text and posts it to "/app/accountUpdate.php".
#pragma once

#include "services/ServiceTextSence.h"

class AccountUpdateSence : public ServiceTextSence<AccountUpdateSence> {
public:
    static constexpr const char* kClassName = "AccountUpdateSence";

    static lark::Scene* createScene() { return sceneWithNewScreen(); }

    void commitRequest() override;

private:
    friend class Sence<AccountUpdateSence>;
    AccountUpdateSence();
    void buildForm() override;
};
