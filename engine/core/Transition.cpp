/*
 * Shows the change from one scene to another by painting both into window-sized surfaces each
 * frame and combining those by the kind of transition. onEnter starts the incoming scene and a
 * scheduled callback that adds up time; visit turns that time into a progress p from 0 to 1 and
 * compose draws the matching picture. When the time is up, finish hands the incoming scene to the
 * director once. The transition retains the incoming scene from create on, and its destructor
 * exits and cleans up whichever scenes are not left on stage. Coordinates have y pointing up.
 */
#include "engine/core/Transition.h"

#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/FrameTime.h"

#include <algorithm>
#include <cmath>

namespace lark {

namespace {

constexpr int kTileRows = 8;
constexpr int kSplitColumns = 3;
constexpr Color4B kOpaque{255, 255, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};
// The back of a turned page.
constexpr Color4B kPaper{246, 240, 226, 255};
constexpr int kPageBackBands = 12;
constexpr float kPageBackCreaseLight = 0.72f;  // the paper's brightness at the crease

AffineTransform translation(float x, float y)
{
    return {1, 0, 0, 1, x, y};
}

// Scales by (sx, sy) around the point (cx, cy).
AffineTransform scalingAbout(float sx, float sy, float cx, float cy)
{
    // The offset keeps the centre still: with sx 0.5 and cx 400 it is 200, and x = 400 maps to 0.5
    // * 400 + 200 = 400.
    return {sx, 0, 0, sy, cx - sx * cx, cy - sy * cy};
}

std::uint8_t alphaOf(float fraction)
{
    // Clamped before the cast, as a value outside 0..255 would not fit the byte. A fraction of 0.5
    // gives 128.
    return static_cast<std::uint8_t>(std::lround(std::clamp(fraction, 0.0f, 1.0f) * 255.0f));
}

// Off-screen copy of a scene as it looks now, the size of the window.
void paintScene(Renderer& renderer, std::unique_ptr<Surface>& surface, Scene* scene, Size size)
{
    const int width = static_cast<int>(size.width), height = static_cast<int>(size.height);
    // The surface is kept from frame to frame and made anew only when the size changes.
    if (!surface || surface->width() != width || surface->height() != height)
        surface = renderer.createSurface(width, height);
    if (!surface) return;
    renderer.pushSurface(*surface);
    // Clears the previous frame's picture. Without a scene the surface stays black, so a
    // transition with no outgoing scene starts from black.
    renderer.clear(kBlack);
    if (scene) scene->visit(renderer, AffineTransform::identity(), 1.0f);
    renderer.popSurface();
}

}  // namespace

Transition* Transition::create(Kind kind, float duration, Scene* incoming)
{
    // Refusing null here lets the other methods use in_ without a check.
    if (!incoming) return nullptr;
    auto* transition = new Transition;
    transition->init();
    transition->kind_ = kind;
    // A negative duration counts as 0: progress() is then 1 from the start and the first tick
    // finishes.
    transition->duration_ = std::max(0.0f, duration);
    transition->in_ = incoming;
    incoming->retain();
    return autoreleased(transition);
}

Transition::~Transition()
{
    // An incoming scene that never took over (the transition was replaced)
    // leaves the stage with it.
    Engine* engine = Engine::currentOrNull();
    const bool shown = engine && engine->director().getRunningScene() == in_;
    if (in_->isRunning() && !shown) in_->onExit();
    // If the director is already running the incoming scene, it must keep its state, so only the
    // transition's reference is dropped. Otherwise the order is exit, cleanup, release, as the
    // release may destroy the scene.
    if (!shown) in_->cleanup();
    in_->release();
    // create() leaves out_ null, so a transition that was never given an outgoing scene has
    // nothing to end here.
    if (out_) {
        if (out_->isRunning()) out_->onExit();
        out_->cleanup();
        out_->release();
    }
}

float Transition::progress() const
{
    // Also keeps the division below from dividing by zero.
    if (duration_ <= 0) return 1;
    return std::clamp(elapsed_ / duration_, 0.0f, 1.0f);
}

void Transition::onEnter()
{
    Scene::onEnter();
    // The incoming scene runs during the transition, not just after it. The check keeps it from
    // being entered twice.
    if (!in_->isRunning()) in_->onEnter();
    schedule(
        [this](float dt) {
            elapsed_ += dt;
            // The tolerance absorbs rounding in the summed frame times, which could otherwise cost
            // one more frame.
            if (elapsed_ >= duration_ - kTimeEpsilon) finish();
        },
        0, "transition");
}

void Transition::onExit()
{
    // A transition taken off stage early must not hand over later, so its timer stops first.
    unschedule("transition");
    Scene::onExit();
}

void Transition::finish()
{
    if (handedOver_) return;
    // Set before replaceScene, so a call that comes back here during the switch does nothing.
    handedOver_ = true;
    elapsed_ = duration_;
    unschedule("transition");
    Engine::current().director().replaceScene(in_);
}

void Transition::visit(Renderer& renderer, const AffineTransform& parentToWorld, float)
{
    const Size size = getContentSize();
    // Both scenes are painted at full opacity on surfaces of their own, so an effect can fade,
    // move or clip each as one flat picture. The opacity passed by the parent is not used.
    paintScene(renderer, outSurface_, out_, size);
    paintScene(renderer, inSurface_, in_, size);
    // compose dereferences both surfaces, so nothing is drawn this frame if either could not be
    // created.
    if (!outSurface_ || !inSurface_) return;
    compose(renderer, parentToWorld, progress());
}

void Transition::drawOut(Renderer& renderer, const AffineTransform& transform, Color4B tint)
{
    renderer.drawSurface(*outSurface_, getContentSize(), transform, tint);
}

void Transition::drawIn(Renderer& renderer, const AffineTransform& transform, Color4B tint)
{
    renderer.drawSurface(*inSurface_, getContentSize(), transform, tint);
}

void Transition::compose(Renderer& renderer, const AffineTransform& toWorld, float p)
{
    const Size size = getContentSize();
    const float w = size.width;
    switch (kind_) {
        // The scenes swap at p = 0.5, when the black is opaque and hides the cut. At p = 0.25 and
        // again at 0.75 the black has alpha 128.
        case Kind::Fade:  // to black over the first half, from black over the second
            if (p < 0.5f) {
                drawOut(renderer, toWorld);
                renderer.fillRect(size, toWorld, Color4B{0, 0, 0, alphaOf(p * 2)});
            } else {
                drawIn(renderer, toWorld);
                renderer.fillRect(size, toWorld, Color4B{0, 0, 0, alphaOf((1 - p) * 2)});
            }
            break;
        case Kind::FadeDownTiles:
            composeFadeDownTiles(renderer, toWorld, p);
            break;
        case Kind::FlipX:
            // The black shows on both sides while the picture is narrowed. At p = 0.25 the old
            // scene is half as wide about the middle; at 0.5 the width is 0, where the scenes
            // swap.
            renderer.fillRect(size, toWorld, kBlack);
            if (p < 0.5f)
                drawOut(renderer, toWorld * scalingAbout(1 - 2 * p, 1, w / 2, 0));
            else
                drawIn(renderer, toWorld * scalingAbout(2 * p - 1, 1, w / 2, 0));
            break;
        case Kind::SlideInLeft:
            // Both move by the same distance, so their edges stay joined. With w = 800 and p =
            // 0.25 the old scene starts at x = 200 and the new one covers -600 to 200.
            drawOut(renderer, toWorld * translation(w * p, 0));
            drawIn(renderer, toWorld * translation(-w * (1 - p), 0));
            break;
        case Kind::SlideInRight:
            drawOut(renderer, toWorld * translation(-w * p, 0));
            drawIn(renderer, toWorld * translation(w * (1 - p), 0));
            break;
        case Kind::SplitCols:
            composeSplitCols(renderer, toWorld, p);
            break;
        case Kind::PageTurnForward:
            composePageTurn(renderer, toWorld, p, false);
            break;
        case Kind::PageTurnBackward:
            composePageTurn(renderer, toWorld, p, true);
            break;
    }
}

void Transition::composeFadeDownTiles(Renderer& renderer, const AffineTransform& toWorld, float p)
{
    const Size size = getContentSize();
    const float rowHeight = size.height / kTileRows;
    // Row r (0 at the top) fades over `span` rows' worth of progress, later
    // rows starting later, so the last one is gone exactly at the end.
    const float span = kTileRows / 2.0f;
    drawIn(renderer, toWorld);
    for (int row = 0; row < kTileRows; ++row) {
        // With 8 rows and a span of 4, row r fades from p = r / 12 to (r + 4) / 12. At p = 0.5
        // rows 0 to 2 are gone, rows 3, 4 and 5 have alpha 0.25, 0.5 and 0.75, and rows 6 and 7
        // are still whole.
        const float alpha = 1 - std::clamp((p * (kTileRows + span) - static_cast<float>(row)) / span, 0.0f, 1.0f);
        if (alpha <= 0) continue;
        // y points up, so the top row has the largest y: for a height of 640, row 0 starts at 560.
        const Rect tile{0, size.height - rowHeight * static_cast<float>(row + 1), size.width, rowHeight};
        // The whole old scene is drawn for each row and the clip cuts out the tile, so the pieces
        // line up without separate texture coordinates.
        renderer.pushClip(toWorld.apply(tile));
        drawOut(renderer, toWorld, Color4B{255, 255, 255, alphaOf(alpha)});
        renderer.popClip();
    }
}

void Transition::composeSplitCols(Renderer& renderer, const AffineTransform& toWorld, float p)
{
    const Size size = getContentSize();
    const float columnWidth = size.width / kSplitColumns;
    drawIn(renderer, toWorld);
    for (int column = 0; column < kSplitColumns; ++column) {
        // Even columns rise and odd ones sink. At p = 1 each has moved a full height and is out of
        // view.
        const float dy = (column % 2 == 0 ? 1.0f : -1.0f) * size.height * p;
        const Rect strip{columnWidth * static_cast<float>(column), dy, columnWidth, size.height};
        // The clip moves by the same dy as the picture, so each column carries its own strip of
        // the old scene along.
        renderer.pushClip(toWorld.apply(strip));
        drawOut(renderer, toWorld * translation(0, dy));
        renderer.popClip();
    }
}

void Transition::composePageTurn(Renderer& renderer, const AffineTransform& toWorld, float p, bool backwards)
{
    // The old page folds along a vertical line that runs from one edge to
    // the other; the folded flap shows the page's blank back.
    const Size size = getContentSize();
    const float w = size.width, h = size.height;
    // Forward with w = 800 and p = 0.25: the fold is at 600, the old page lies flat from 0 to 600
    // and the flap covers 400 to 600. Backward mirrors this, with the fold at 200 and the flap
    // from 200 to 400.
    const float fold = backwards ? w * p : w * (1 - p);
    const float flap = w * p;
    drawIn(renderer, toWorld);
    const Rect flat = backwards ? Rect{fold, 0, w - fold, h} : Rect{0, 0, fold, h};
    renderer.pushClip(toWorld.apply(flat));
    drawOut(renderer, toWorld);
    renderer.popClip();
    // The flap is cut off at the window's edge. Forward at p = 0.75 the fold is at 200 and the
    // flap 600 wide, so only 0 to 200 is drawn.
    const float flapStart = backwards ? fold : std::max(0.0f, fold - flap);
    const float flapEnd = backwards ? std::min(w, fold + flap) : fold;
    // At p = 0 and p = 1 the flap has no width. Returning here also keeps drawPageBack from
    // dividing by zero.
    if (flapEnd <= flapStart) return;
    drawPageBack(renderer, toWorld, Rect{flapStart, 0, flapEnd - flapStart, h}, fold);
    // A soft shadow on the uncovered new page, next to the fold.
    const float shadow = std::min(w * 0.04f, backwards ? fold : w - fold);
    if (shadow <= 0) return;
    renderer.fillRect(Size{shadow, h}, toWorld * translation(backwards ? fold - shadow : fold, 0),
                      Color4B{0, 0, 0, alphaOf(0.35f * (1 - p))});
}

// Plain paper, darkest at the crease where the sheet bends away from the
// light and brightening towards its free edge, in bands that overlap by a
// pixel so no gap shows between them.
void Transition::drawPageBack(Renderer& renderer, const AffineTransform& toWorld, const Rect& flap, float crease)
{
    // Cuts off the extra pixel of the last band, which would otherwise stick out past the flap.
    renderer.pushClip(toWorld.apply(flap));
    const float band = flap.size.width / kPageBackBands;
    for (int i = 0; i < kPageBackBands; ++i) {
        const float x = flap.minX() + band * static_cast<float>(i);
        const float middle = x + band / 2;
        // Distance of the band's middle from the crease, as a share of the flap's width. It works
        // for a crease on either side: the band next to it gets a light of about 0.73, the one at
        // the free edge about 0.99.
        const float fromCrease = std::clamp(std::abs(middle - crease) / flap.size.width, 0.0f, 1.0f);
        const float light = kPageBackCreaseLight + (1 - kPageBackCreaseLight) * fromCrease;
        const Color4B shade{static_cast<std::uint8_t>(kPaper.r * light), static_cast<std::uint8_t>(kPaper.g * light),
                            static_cast<std::uint8_t>(kPaper.b * light), 255};
        renderer.fillRect(Size{band + 1, flap.size.height}, toWorld * translation(x, flap.minY()), shade);
    }
    renderer.popClip();
}

}  // namespace lark
