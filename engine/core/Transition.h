// Scene transitions: a Transition is a Scene that shows the outgoing scene
// and the incoming one for `duration` seconds and then hands over to the
// incoming one. Input is off for the whole transition.
#pragma once

#include "Scene.h"

namespace lark {

class Transition : public Scene {
public:
    enum class Kind { Fade, FadeDownTiles, FlipX, SlideInLeft, SlideInRight, SplitCols, PageTurnForward,
                      PageTurnBackward };

    static Transition* create(Kind kind, float duration, Scene* incoming);
    Kind kind() const { return kind_; }
    float duration() const { return duration_; }
    Scene* incoming() const { return in_; }
    Scene* outgoing() const { return out_; }
    // Progress in [0, 1].
    float progress() const;

    void onEnter() override;
    void onExit() override;
    void visit(Renderer& renderer, const AffineTransform& parentToWorld, float parentOpacity) override;

protected:
    Transition() = default;
    ~Transition() override;

private:
    friend class Director;
    void finish();

    Kind kind_ = Kind::Fade;
    float duration_ = 1;
    float elapsed_ = 0;
    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
};

// Short factories in the words the screens use.
Transition* fade(float seconds, Scene* scene);
Transition* fadeDownTiles(float seconds, Scene* scene);
Transition* flipX(float seconds, Scene* scene);
Transition* slideInLeft(float seconds, Scene* scene);
Transition* slideInRight(float seconds, Scene* scene);
Transition* splitCols(float seconds, Scene* scene);
Transition* pageTurn(float seconds, Scene* scene, bool backwards);

}  // namespace lark
