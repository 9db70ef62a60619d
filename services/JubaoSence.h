// The report form: the feedback form without the corner back button, with
// its own pictures; it posts to "/app/addJubao.php" and stores nothing.
#pragma once

#include "services/ServiceTextSence.h"

class JubaoSence : public ServiceTextSence<JubaoSence> {
public:
    static constexpr const char* kClassName = "JubaoSence";

    static lark::Scene* createScene() { return sceneWithNewScreen(); }

    void commitRequest() override;

private:
    friend class Sence<JubaoSence>;
    JubaoSence();
    void buildForm() override;
};
