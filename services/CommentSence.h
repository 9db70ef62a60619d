// The feedback form: the user id, a text box, commit and cancel, and a
// corner back button that works while the form is edited. Committing
// stores the text as "user_comment" and posts it to "/app/addComment.php".
#pragma once

#include "services/ServiceTextSence.h"

#include <string>

namespace lark {
class Sprite;
}

class CommentSence : public ServiceTextSence<CommentSence> {
public:
    static constexpr const char* kClassName = "CommentSence";
    // The package identifier every service post carries.
    static const std::string packge;

    static lark::Scene* createScene() { return sceneWithNewScreen(); }

    void commitRequest() override;
    bool onTouchBegan(lark::Touch* touch) override;

private:
    friend class Sence<CommentSence>;
    CommentSence();
    void buildForm() override;

    lark::Sprite* backButton = nullptr;
};
