// A small app for the host tests: its screen logs every touch, key and
// typed text it receives into the event log, shows "probe.png" (node
// "probe") in the middle of the window, and on the back key moves (through a one-second
// fade) to a second screen whose back key ends the app.
#pragma once

#include "engine/core/Application.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Input.h"
#include "engine/core/Layer.h"
#include "engine/core/Scene.h"
#include "engine/core/ScreenInfo.h"
#include "engine/core/Sprite.h"
#include "engine/core/Transition.h"

#include <string>

namespace lark::testing {

// Screens are made through createScene, because build is private and the constructor alone leaves
// the screen without its sprite, listeners and text target.
class ProbeSence : public Layer, public Screen, public TextInputTarget {
public:
    explicit ProbeSence(const char* name, bool last) : name_(name), last_(last) {}
    const char* screenClassName() const override { return name_; }

    static Scene* createScene(const char* name, bool last)
    {
        Scene* scene = Scene::create();
        // The screen is built before it joins the scene, and its creation is logged last, when the
        // scene already holds the finished screen.
        auto* screen = autoreleased(new ProbeSence(name, last));
        screen->build();
        scene->addChild(screen);
        logScreenCreated(*screen);
        return scene;
    }

    ~ProbeSence() override
    {
        EventDispatcher& events = Engine::current().events();
        // When the screens change, the next one has already made itself the text target in build,
        // while this one still lives. The target is therefore cleared only if it is still this
        // screen; clearing it regardless would cut the new screen off from typed text.
        if (events.textInputTarget() == this) events.setTextInputTarget(nullptr);
    }

    // The four text callbacks share one "text" event, and the markers <paste>, <delete> and
    // <return> are what tells a test which of them ran.
    void insertText(const std::string& utf8) override { log("text", {{"value", utf8}}); }
    void pasteText(const std::string& utf8) override { log("text", {{"value", "<paste>" + utf8}}); }
    void deleteBackward() override { log("text", {{"value", std::string("<delete>")}}); }
    void returnPressed() override { log("text", {{"value", std::string("<return>")}}); }

private:
    static void log(const std::string& ev, std::vector<EventLog::Field> fields)
    {
        Engine::current().log().write(ev, std::move(fields));
    }
    static void logTouch(const char* phase, Touch* touch)
    {
        log("touch", {{"phase", std::string(phase)},
                      {"x", static_cast<double>(touch->getLocation().x)},
                      {"y", static_cast<double>(touch->getLocation().y)}});
    }

    void build()
    {
        Engine& engine = Engine::current();
        Size win = engine.director().getWinSize();
        Sprite* probe = Sprite::create("probe.png");
        probe->setName("probe");
        probe->setPosition(win.width / 2, win.height / 2);
        addChild(probe);
        auto* touches = TouchListenerOneByOne::create();
        // Returning true claims the touch, so that its moves and its end come to this listener as
        // well.
        touches->onTouchBegan = [](Touch* t) {
            logTouch("began", t);
            return true;
        };
        touches->onTouchMoved = [](Touch* t) { logTouch("moved", t); };
        touches->onTouchEnded = [](Touch* t) { logTouch("ended", t); };
        engine.events().addListenerWithSceneGraphPriority(touches, this);
        auto* keys = KeyListener::create();
        keys->onKeyReleased = [this](int code) { keyReleased(code); };
        engine.events().addListenerWithSceneGraphPriority(keys, this);
        // From here on typed text goes to this screen, even if the fade that brings it in has not
        // finished.
        engine.events().setTextInputTarget(this);
    }

    void keyReleased(int code)
    {
        log("key", {{"code", static_cast<double>(code)}});
        // The key is logged before this check, so a key other than back leaves an entry too but
        // changes nothing else.
        if (code != kKeyBack) return;
        Director& director = Engine::current().director();
        if (last_)
            director.end();
        else
            director.replaceScene(Transition::create(Transition::Kind::Fade, 1, createScene("OtherSence", true)));
    }

    // Kept as a bare pointer, so the text must outlive the screen; the callers here pass string
    // literals.
    const char* name_;
    bool last_;
};

class ProbeApp : public Application {
public:
    std::array<int, 7> glContextAttrs() const override { return {8, 8, 8, 8, 24, 8, 0}; }
    bool applicationDidFinishLaunching() override
    {
        Director& director = Engine::current().director();
        // Tests count on this frame length: five frames make 0.125 seconds, and a drag of 0.25
        // seconds moves 0.25 / 0.025 = 10 times.
        director.setAnimationInterval(0.025f);
        director.runWithScene(ProbeSence::createScene("ProbeSence", false));
        return true;
    }
    // Stopping the animation freezes the director's time, so a script's wait in the background
    // adds nothing to the app's clock.
    void applicationDidEnterBackground() override { Engine::current().director().stopAnimation(); }
    void applicationWillEnterForeground() override { Engine::current().director().startAnimation(); }
};

}  // namespace lark::testing
