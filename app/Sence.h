// The screen pattern. A screen X:
//
//   class X : public Sence<X> {
//   public:
//       static constexpr const char* kClassName = "X";
//       static int someArg;                        // the screen's arguments
//       static lark::Scene* createScene(int arg) { someArg = arg; return sceneWithNewScreen(); }
//       void keyback() override;                   // button sound, then replaceScene(...)
//   private:
//       friend class Sence<X>;
//       X() : Sence({.interval = 2}) {}            // timer, music rule (SenceBase::Setup)
//       bool build() override;                     // the screen's own creation steps
//   };
//
// X::create() allocates without throwing, runs the creation routine and
// returns the screen autoreleased, or null when creation failed. A screen
// built on a shared implementation names it as the second argument:
// Sence<X, SharedSence>, where SharedSence derives from SenceBase.
#pragma once

#include "app/SenceBase.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

#include <new>

template <typename Derived, typename Base = SenceBase>
class Sence : public Base {
public:
    static Derived* create()
    {
        auto* screen = new (std::nothrow) Derived();
        if (!screen) return nullptr;
        if (!screen->init()) {
            screen->release();
            return nullptr;
        }
        return lark::autoreleased(screen);
    }

    // A new scene holding a new screen (empty when creation failed).
    static lark::Scene* sceneWithNewScreen()
    {
        lark::Scene* scene = lark::Scene::create();
        if (Derived* screen = create()) scene->addChild(screen);
        return scene;
    }

    const char* screenClassName() const override { return Derived::kClassName; }

protected:
    using Base::Base;
};
