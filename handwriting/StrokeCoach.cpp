/*
 * Follows one touch at a time as a stroke, has the lesson judge it and shows the result on the
 * model, the frame and the canvas. The ink of an open stroke lies on a separate pen layer:
 * strokeBegan readies it, strokeMoved gathers the points and the bounds of the ink, and
 * strokeEnded either has accept copy it to the canvas or has miss fade it out. The lesson's next
 * stroke is the shared state behind the model's colours, so it is judged first and shown
 * afterwards. When the lesson is finished giveStars adds the rewards, and restart takes everything
 * back to the first stroke.
 */
#include "handwriting/StrokeCoach.h"

#include "app/SenceBase.h"
#include "app/TextUtils.h"
#include "engine/core/Action.h"
#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Files.h"
#include "engine/core/Label.h"
#include "engine/core/Renderer.h"
#include "engine/core/Sprite.h"
#include "engine/core/TextureCache.h"
#include "engine/ui/RenderTarget.h"
#include "handwriting/WritingBox.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// On the model, kStrokeDone marks a stroke the child wrote and kStrokeHelped one that was drawn
// for the child.
constexpr lark::Color3B kStrokeToCome{0xdc, 0xd7, 0xd2}, kStrokeDone{0x3b, 0x2f, 0x2a}, kStrokeHelped{0x3f, 0xa7, 0xf5},
    kHint{0xe8, 0x4a, 0x3c};
// A lighter tone of the brush's black: the stroke drawn for the child, in the drawing.
constexpr lark::Color3B kHelpedInk{0xa0, 0x9a, 0x96};
constexpr float kFadeSeconds = 0.6f, kHintSeconds = 1.2f;
constexpr int kHintBlinks = 3;
// The stars over the writing area: x of each in % of the window, y, scale factor.
constexpr float kStarX[] = {69, 75, 81}, kStarY = 83, kStarFactor = 0.5f, kStarDelay = 0.15f, kStarPop = 0.25f;
// The gentle praise after a helped character, above the stars.
constexpr float kPraiseX = 75, kPraiseY = 93.5f, kPraiseFontSize = 24;
constexpr lark::Color3B kPraiseColour{0x8a, 0x4b, 0x1e};

using writing_box::kAreaBoxLeft, writing_box::kAreaBoxSide, writing_box::placeOver, writing_box::strokePicture;

void logEvent(const std::string& ev, std::vector<lark::EventLog::Field> fields)
{
    lark::Engine::current().log().write(ev, std::move(fields));
}

}  // namespace

std::unique_ptr<StrokeCoach> StrokeCoach::create(int id, SenceBase& screen, lark::Sprite* model,
                                                 lark::Sprite* writingArea, lark::ui::RenderTarget* canvas,
                                                 float brushSize)
{
    // A null result means that strokes are not checked: a node is missing, the character has no
    // stroke data that loads, or the pen layer could not be made. The other methods use the pen
    // without a test, so a coach without one is not handed out.
    if (!canvas || !model || !writingArea) return nullptr;
    const lark::Files& files = lark::Engine::current().files();
    std::optional<CharacterStrokes> strokes =
        CharacterStrokes::load(files.fullPathForFilename(composeName("game301_", id, "_strokes.txt")));
    if (!strokes) return nullptr;
    std::unique_ptr<StrokeCoach> coach(
        new StrokeCoach(StrokeLesson(std::move(*strokes)), screen, model, writingArea, canvas, brushSize));
    coach->build(id);
    if (!coach->pen_) return nullptr;
    return coach;
}

// The screen, model, writing area and canvas are kept as plain pointers and must stay alive while
// the coach is in use.
StrokeCoach::StrokeCoach(StrokeLesson lesson, SenceBase& screen, lark::Sprite* model, lark::Sprite* writingArea,
                         lark::ui::RenderTarget* canvas, float brushSize)
    : lesson_(std::move(lesson)),
      screen_(&screen),
      model_(model),
      writingArea_(writingArea),
      canvas_(canvas),
      brushSize_(brushSize)
{
}

void StrokeCoach::build(int id)
{
    // The stroke pictures become children of the model, so their box is worked out in the model's
    // own units and they follow it when it moves or scales.
    const lark::Size modelSize = model_->getContentSize();
    const lark::Rect modelBox(
        modelSize.width * writing_box::kPictureBoxLeft, modelSize.height * writing_box::kPictureBoxLeft,
        modelSize.width * writing_box::kPictureBoxSide, modelSize.height * writing_box::kPictureBoxSide);
    for (int i = 0; i < lesson_.count(); ++i) {
        lark::Sprite* progress = strokePicture(id, i);
        placeOver(progress, modelBox);
        progress->setColor(kStrokeToCome);
        // Hidden until the first ink, when showProgress swaps the model for the grid.
        progress->setVisible(false);
        progress->setName("practice.model.stroke." + std::to_string(i + 1));
        model_->addChild(progress);
        progress_.push_back(progress);
    }
    // The first stroke's picture is a starting value; flashHint puts in the picture of the stroke
    // it hints at.
    hint_ = strokePicture(id, 0);
    hint_->setColor(kHint);
    hint_->setVisible(false);
    hint_->setName("practice.model.hint");
    model_->addChild(hint_);
    placeOver(hint_, modelBox);
    dot_ = lark::Sprite::create("game301write_dot.png");
    // The dot is never added to a node that would keep it alive, so the coach holds it until its
    // destructor.
    dot_->retain();
    const lark::Size dotSize = dot_->getContentSize();
    // Makes the dot as wide as the brush: an image 32 wide with a brush of 16 gets scale 0.5.
    if (dotSize.width > 0) dot_->setScale(brushSize_ / dotSize.width);
    addPen();
    guide_.emplace(id, lesson_, writingArea_);
    frameHint_.emplace(writingArea_);
}

void StrokeCoach::setOutlineShown(bool shown)
{
    guide_->setShown(shown);
    // Without the outline the child writes at any size anywhere in the frame.
    lesson_.judgeWhereTheChildWrites(!shown);
}

StrokeCoach::~StrokeCoach()
{
    if (dot_) dot_->release();
}

void StrokeCoach::addPen()
{
    const lark::Rect area = writingArea_->getBoundingBox();
    // A margin of one brush size on every side keeps dots at the area's edge whole. An area 500
    // wide with a brush of 20 gives a layer 540 wide.
    const int width = static_cast<int>(area.size.width + 2 * brushSize_),
              height = static_cast<int>(area.size.height + 2 * brushSize_);
    pen_ = lark::ui::RenderTarget::create(width, height);
    if (!pen_) return;
    const lark::Vec2 centre{area.minX() + area.size.width / 2, area.minY() + area.size.height / 2};
    pen_->setPosition(centre);
    // The layer's bottom left in the window, which clearPen subtracts. It comes from the
    // whole-pixel size, not from the area's: a centre at 750 and a width of 540 give 480.
    penOrigin_ = {centre.x - static_cast<float>(width) / 2, centre.y - static_cast<float>(height) / 2};
    pen_->setVisible(false);
    screen_->addChild(pen_, 1);
}

lark::Rect StrokeCoach::boxInWindow() const
{
    return writingArea_->nodeToWorldTransform().apply(writing_box::inArea(writingArea_->getContentSize()));
}

lark::Vec2 StrokeCoach::fromBox(lark::Vec2 unit) const
{
    return writingArea_->nodeToWorldTransform().apply(writing_box::inArea(writingArea_->getContentSize(), unit));
}

// Turns a window point into the units the strokes are judged in, where the character's box runs
// from 0 to 1 both ways. If the box began at 0.1 of the area and were 0.8 wide, the middle of the
// area would give (0.5 - 0.1) / 0.8 = 0.5. Points outside the box are not clamped; they fall below
// 0 or above 1.
lark::Vec2 StrokeCoach::toBox(lark::Vec2 windowPoint) const
{
    const lark::Size size = writingArea_->getContentSize();
    const lark::Vec2 local = writingArea_->convertToNodeSpace(windowPoint);
    return {(local.x / size.width - kAreaBoxLeft) / kAreaBoxSide,
            (local.y / size.height - kAreaBoxLeft) / kAreaBoxSide};
}

void StrokeCoach::strokeBegan(int touchId)
{
    // The first finger keeps the stroke until it ends or is cancelled; a second one is ignored,
    // and its moves and end are dropped by their id.
    if (touch_ || !checking()) return;
    touch_ = touchId;
    drawn_.clear();
    // A miss still fading goes at once: the new stroke needs the pen.
    clearPen();
    // Reset only after clearPen, which needs the old bounds to know what to wipe; the other way
    // round the last miss would stay on the layer. clearPen also hides the pen, so it is shown
    // after that.
    inked_.reset();
    pen_->setVisible(true);
}

void StrokeCoach::strokeMoved(int touchId, lark::Vec2 current, lark::Vec2 previous)
{
    if (touch_ != touchId) return;
    // The model turns to the progress once the child writes, not on a button press.
    if (!inked_) showProgress();
    // Both ends count, as the brush paints the way between them.
    extendInked(current);
    extendInked(previous);
    // Past the limit only the judged points stop growing. The bounds above go on, so that later
    // ink is still copied or wiped.
    if (drawn_.size() < kMaxPoints) drawn_.push_back(toBox(current));
}

// Grows the bounds of the dot centres: (10, 20) and then (30, 15) give left 10, bottom 15, 20 wide
// and 5 high. The brush's own size is not in them; accept and clearPen add it.
void StrokeCoach::extendInked(lark::Vec2 point)
{
    if (!inked_) {
        inked_ = lark::Rect(point.x, point.y, 0, 0);
        return;
    }
    const float left = std::min(inked_->minX(), point.x), bottom = std::min(inked_->minY(), point.y);
    const float right = std::max(inked_->maxX(), point.x), top = std::max(inked_->maxY(), point.y);
    inked_ = lark::Rect(left, bottom, right - left, top - bottom);
}

void StrokeCoach::strokeEnded(int touchId)
{
    if (touch_ != touchId) return;
    touch_.reset();
    // Decided before judge, so a tap leaves the lesson as it was and is not logged.
    if (!lesson_.isStroke(drawn_)) {
        // A tap or a slip: no miss, and its few dots go.
        drawn_.clear();
        clearPen();
        return;
    }
    const StrokeLesson::Outcome outcome = lesson_.judge(drawn_);
    // Follows the lesson after judge, so the guide shows the stroke that is due now.
    guide_->follow();
    drawn_.clear();
    logEvent("stroke", {{"index", outcome.index}, {"ok", outcome.ok}, {"helped", outcome.helped}});
    if (outcome.ok)
        accept();
    else
        miss(outcome);
    // Stands after both branches, so the stars do not depend on whether the last stroke was
    // written or drawn for the child.
    if (lesson_.finished()) giveStars();
}

// The touch was taken away, so its ink is dropped without being judged and the same stroke stays
// due.
void StrokeCoach::strokeCancelled(int touchId)
{
    if (touch_ != touchId) return;
    touch_.reset();
    drawn_.clear();
    clearPen();
}

// Resets the lesson and what the coach shows, but not the canvas: the ink already copied there is
// the caller's to clear.
void StrokeCoach::restart()
{
    touch_.reset();
    drawn_.clear();
    clearPen();
    // Before the guide and showProgress, which go by the lesson's next stroke; with the old one
    // the strokes would keep their finished colours.
    lesson_.restart();
    guide_->follow();
    frameHint_->stop();
    for (lark::Node* reward : rewards_) reward->removeFromParent();
    rewards_.clear();
    hint_->stopAllActions();
    hint_->setVisible(false);
    // A model that never turned to the progress stays as it is. Otherwise the flag is dropped so
    // that showProgress sets the grid again.
    if (modelShowsProgress_) {
        modelShowsProgress_ = false;
        showProgress();
    }
}

// From the first stroke on, the model is an empty grid that the strokes fill in.
void StrokeCoach::showProgress()
{
    if (!modelShowsProgress_) {
        modelShowsProgress_ = true;
        // Stopped before the grid goes in, so that no running action changes the model afterwards.
        model_->stopAllActions();
        model_->setTexture(lark::Engine::current().textures().addImage("game301write_modelgrid.png"));
    }
    for (std::size_t i = 0; i < progress_.size(); ++i) {
        progress_[i]->setVisible(true);
        // Strokes already behind the child keep their colour, done or helped: with stroke 2 next,
        // 0 and 1 are left alone.
        if (static_cast<int>(i) >= lesson_.next()) progress_[i]->setColor(kStrokeToCome);
    }
}

// Only the part of the pen the stroke painted is copied: a whole
// window-high layer costs a software renderer most of a frame.
void StrokeCoach::accept()
{
    lark::Renderer* renderer = lark::Engine::current().renderer();
    canvas_->begin();
    // The clip is the ink's bounds widened by one brush size, in window coordinates. Without a
    // renderer or bounds the copy runs unclipped.
    if (renderer && inked_)
        renderer->pushClip(lark::Rect(inked_->minX() - brushSize_, inked_->minY() - brushSize_,
                                      inked_->size.width + 2 * brushSize_, inked_->size.height + 2 * brushSize_));
    canvas_->drawNode(pen_);
    if (renderer && inked_) renderer->popClip();
    canvas_->end();
    // After the copy, since it wipes the ink that was just drawn into the canvas.
    clearPen();
    // judge has already moved the lesson on, so the stroke just written is the one before next.
    progress_[static_cast<std::size_t>(lesson_.next() - 1)]->setColor(kStrokeDone);
}

void StrokeCoach::miss(const StrokeLesson::Outcome& outcome)
{
    lark::Engine::current().audio().playEffect("ef_wrong.mp3", false, 1.0f, 0.0f, 1.0f);
    // The ink fades on the pen and never reaches the canvas. clearPen at the end wipes it and
    // restores the opacity; a new stroke begun earlier does the same at once.
    pen_->runAction(lark::Sequence::create(
        {lark::FadeTo::create(kFadeSeconds, 0), lark::CallFunc::create([this] { clearPen(); })}));
    // Where the finger is, the way the stroke goes; with no outline, where the child writes.
    frameHint_->play(lesson_.modelToChild().apply(lesson_.line(outcome.index)));
    if (outcome.helped)
        drawForTheChild(outcome.index);
    else
        flashHint(outcome.index);
}

void StrokeCoach::flashHint(int index)
{
    // An older flash would otherwise end during this one and hide the hint too early.
    hint_->stopAllActions();
    const lark::Sprite* picture = progress_[static_cast<std::size_t>(index)];
    hint_->setTexture(picture->getTexture());
    hint_->setScale(picture->getScaleX(), picture->getScaleY());
    hint_->setPosition(picture->getPosition());
    hint_->setVisible(true);
    hint_->runAction(lark::Sequence::create({lark::Blink::create(kHintSeconds, kHintBlinks),
                                             lark::CallFunc::create([this] { hint_->setVisible(false); })}));
}

// The stroke goes into the drawing in a lighter tone, where the child
// writes: brush dots a point apart along its centre line.
void StrokeCoach::drawForTheChild(int index)
{
    // A hint from an earlier miss may still blink on the model and would cover the helped stroke's
    // colour.
    hint_->stopAllActions();
    hint_->setVisible(false);
    progress_[static_cast<std::size_t>(index)]->setColor(kStrokeHelped);
    const ScaleShift place = lesson_.modelToChild();
    const lark::Rect area = writingArea_->getBoundingBox();
    dot_->setColor(kHelpedInk);
    canvas_->begin();
    const StrokeMatcher::Line& line = lesson_.line(index);
    lark::Vec2 from = fromBox(place.apply(line.front()));
    for (std::size_t i = 1; i < line.size(); ++i) {
        const lark::Vec2 to = fromBox(place.apply(line[i]));
        const lark::Vec2 delta = to - from;
        const float distance = std::hypot(delta.x, delta.y);
        // From (0, 0) to (3, 4) the distance is 5 and the dots fall at 0, 1, 2, 3 and 4 along it,
        // the second at (0.6, 0.8). Two equal points skip the loop, so nothing is divided by zero.
        for (float walked = 0; walked < distance; walked += 1) {
            const lark::Vec2 at = from + delta * (walked / distance);
            // Fitted to the child's own writing, the stroke can reach past the frame; dots out
            // there are left out.
            if (!area.containsPoint(at)) continue;
            dot_->setPosition(at);
            canvas_->drawNode(dot_);
        }
        from = to;
    }
    // The loop stops short of each segment's end. The next segment starts there, but the last
    // point has none after it and is painted here.
    dot_->setPosition(from);
    if (area.containsPoint(from)) canvas_->drawNode(dot_);
    canvas_->end();
}

void StrokeCoach::giveStars()
{
    const int stars = lesson_.stars();
    logEvent("stars", {{"count", stars}});
    // Helped: a softer sound, and a word to try once more.
    const bool helped = lesson_.helps() > 0;
    lark::Engine::current().audio().playEffect(helped ? "ef_gentle.mp3" : "ef_right.mp3", false, 1.0f, 0.0f, 1.0f);
    if (helped) {
        lark::Label* praise = screen_->addLabel(screen_->text("write_helped_praise"), kPraiseFontSize, kPraiseX,
                                                kPraiseY, 1, 2, kPraiseColour);
        praise->setAnchorPoint({0.5f, 0.5f});
        praise->setName("practice.praise");
        rewards_.push_back(praise);
    }
    // Three stars show whatever the score, the earned ones first: a count of 2 gives two full ones
    // and an empty one. They are kept in rewards_ so that restart can remove them.
    for (int i = 0; i < 3; ++i) {
        lark::Sprite* star = screen_->addSprite(i < stars ? "game301write_star.png" : "game301write_star_empty.png",
                                                kStarX[i], kStarY, kStarFactor, 2, false);
        star->setName("practice.star." + std::to_string(i + 1));
        const float sx = star->getScaleX(), sy = star->getScaleY();
        // Each star starts at a hundredth of its size, grows 120 times to 1.2 and settles back to
        // 1. The last one waits 0.3 seconds and is at rest after 0.675.
        star->setScale(sx * 0.01f, sy * 0.01f);
        star->runAction(lark::Sequence::create({lark::DelayTime::create(kStarDelay * static_cast<float>(i)),
                                                lark::ScaleBy::create(kStarPop, 120),
                                                lark::ScaleBy::create(kStarPop / 2, 1 / 1.2f)}));
        rewards_.push_back(star);
    }
}

// Clears what the last stroke painted only: clearing the whole layer would
// cost more than the brush does in a frame.
void StrokeCoach::clearPen()
{
    // A fade still running would go on lowering the opacity that is restored below.
    pen_->stopAllActions();
    // Without bounds nothing was painted and there is nothing to wipe. The bounds are in window
    // coordinates, the layer counts from its own corner: ink from 600 with a brush of 20 and an
    // origin of 480 is wiped from 100.
    if (inked_)
        pen_->clearRect(
            lark::Rect(inked_->minX() - brushSize_ - penOrigin_.x, inked_->minY() - brushSize_ - penOrigin_.y,
                       inked_->size.width + 2 * brushSize_, inked_->size.height + 2 * brushSize_),
            {0, 0, 0, 0});
    // A fade leaves the layer partly or wholly transparent, and the next stroke would be drawn
    // unseen.
    pen_->setOpacity(255);
    // Shown only while it holds a stroke, so that an idle frame does not composite it.
    pen_->setVisible(false);
}
