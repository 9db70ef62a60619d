// Scene transitions: a Transition is a Scene that shows the outgoing scene
// and the incoming one for `duration` seconds and then hands over to the
// incoming one. Input is off for the whole transition.
#pragma once

#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"

#include <memory>

namespace lark {

class Transition : public Scene {
public:
    enum class Kind {
        Fade,
        FadeDownTiles,
        FlipX,
        SlideInLeft,
        SlideInRight,
        SplitCols,
        PageTurnForward,
        PageTurnBackward
    };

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
    void compose(Renderer& renderer, const AffineTransform& toWorld, float p);
    void composeFadeDownTiles(Renderer& renderer, const AffineTransform& toWorld, float p);
    void composeSplitCols(Renderer& renderer, const AffineTransform& toWorld, float p);
    void composePageTurn(Renderer& renderer, const AffineTransform& toWorld, float p, bool backwards);
    // The folded flap of a page turn, `crease` its fold line.
    void drawPageBack(Renderer& renderer, const AffineTransform& toWorld, const Rect& flap, float crease);
    // Draws one scene's surface through `transform`, modulated by `tint`.
    void drawOut(Renderer& renderer, const AffineTransform& transform, Color4B tint = {255, 255, 255, 255});
    void drawIn(Renderer& renderer, const AffineTransform& transform, Color4B tint = {255, 255, 255, 255});

    Kind kind_ = Kind::Fade;
    float duration_ = 1;
    float elapsed_ = 0;
    Scene* in_ = nullptr;
    Scene* out_ = nullptr;
    bool handedOver_ = false;
    std::unique_ptr<Surface> outSurface_, inSurface_;
};

}  // namespace lark
