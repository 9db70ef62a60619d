// Actions change a node over time; the Engine's ActionManager steps them at
// the frame interval while their node is running. Timed actions see a
// progress t in [0, 1]. All factories return autoreleased objects.
#pragma once

#include "engine/core/Geometry.h"
#include "engine/core/Ref.h"

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace lark {

class Node;
class Sprite;
class Texture;

class Action : public Ref {
public:
    // The node is stored without being retained, so the pointer is valid only as long as something
    // else keeps the node alive.
    virtual void startWithTarget(Node* target) { target_ = target; }
    virtual void step(float dt) = 0;
    // Asked by ActionManager::tick() after a step, so a managed action gets at least one step
    // before it can end.
    virtual bool isDone() const = 0;
    // Clears the target, so an override that still needs the node must use it before calling this
    // one, as Animate::stop() does.
    virtual void stop() { target_ = nullptr; }
    Node* getTarget() const { return target_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Node* target_ = nullptr;
    // Untagged actions all carry -1, so removing by tag -1 matches the first of them on that node.
    int tag_ = -1;
};

// An action with a duration (0 for instant ones).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override;
    float getElapsed() const { return elapsed_; }
    // Progress in [0, 1]; called at start with 0 (for timed actions) and
    // finally with exactly 1.
    virtual void update(float t) = 0;
    virtual FiniteTimeAction* clone() const = 0;
    // FadeTo, RemoveSelf and Animate keep this default, so a caller must check the result before
    // using it.
    virtual FiniteTimeAction* reverse() const;  // nullptr when not reversible

protected:
    explicit FiniteTimeAction(float duration) : duration_(duration) {}
    // Fixed at construction, so a subclass must know its length up front; Animate multiplies delay
    // by frame count.
    float duration_;
    float elapsed_ = 0;
    bool first_ = true;
};

// Being a FiniteTimeAction itself, a sequence can be an element of another sequence or the inner
// action of RepeatForever.
class Sequence : public FiniteTimeAction { /* runs actions one after another */
public:
    static Sequence* create(std::initializer_list<FiniteTimeAction*> actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Sequence* clone() const override;
    Sequence* reverse() const override;
    ~Sequence() override;

private:
    explicit Sequence(std::vector<FiniteTimeAction*> actions);
    std::vector<FiniteTimeAction*> actions_;
    std::vector<float> ends_;
    // -1 is no index into actions_, so it can stand for no action being current yet.
    int current_ = -1;
};

class DelayTime : public FiniteTimeAction {
public:
    static DelayTime* create(float seconds);
    // Nothing is applied to the node; only the duration counts, which is what puts a gap between
    // neighbours in a Sequence.
    void update(float) override {}
    DelayTime* clone() const override;
    DelayTime* reverse() const override;

private:
    using FiniteTimeAction::FiniteTimeAction;
};

class CallFunc : public FiniteTimeAction {
public:
    // A lambda picks its overload by how it can be called: [] {} fits only this one, [](Node*) {}
    // only the other, and [](auto...) {} fits both and does not compile.
    static CallFunc* create(std::function<void()> fn);
    // The callback receives the target node.
    static CallFunc* create(std::function<void(Node*)> fn);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    CallFunc* clone() const override;
    CallFunc* reverse() const override;

private:
    CallFunc() : FiniteTimeAction(0) {}
    // Has room for one signature only, so a callback without parameters has to be wrapped to
    // accept and ignore the node.
    std::function<void(Node*)> fn_;
    bool called_ = false;
};

class ScaleBy : public FiniteTimeAction {
public:
    static ScaleBy* create(float seconds, float factor);
    static ScaleBy* create(float seconds, float fx, float fy);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    ScaleBy* clone() const override;
    // With a factor of 2 the reverse uses 0.5, and 2 * 0.5 = 1 brings back the original scale.
    ScaleBy* reverse() const override;  // factor 1/f

private:
    ScaleBy(float seconds, float fx, float fy) : FiniteTimeAction(seconds), fx_(fx), fy_(fy) {}
    float fx_, fy_, startX_ = 1, startY_ = 1;
};

class RotateBy : public FiniteTimeAction {
public:
    static RotateBy* create(float seconds, float degrees);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    RotateBy* clone() const override;
    RotateBy* reverse() const override;

private:
    RotateBy(float seconds, float degrees) : FiniteTimeAction(seconds), degrees_(degrees) {}
    float degrees_, start_ = 0;
};

class JumpBy : public FiniteTimeAction {
public:
    static JumpBy* create(float seconds, Vec2 delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override;
    JumpBy* reverse() const override;

protected:
    // Protected so that JumpTo can construct its base and reach delta_.
    JumpBy(float seconds, Vec2 delta, float height, int jumps)
        : FiniteTimeAction(seconds), delta_(delta), height_(height), jumps_(jumps)
    {
    }
    Vec2 delta_, start_;
    float height_;
    int jumps_;
};

class JumpTo : public JumpBy {
public:
    static JumpTo* create(float seconds, Vec2 position, float height, int jumps);
    void startWithTarget(Node* target) override;
    JumpTo* clone() const override;

private:
    // The base starts with an empty delta because the offset depends on where the node stands at
    // the start: from (10, 0) to an end of (50, 0) it is (40, 0).
    JumpTo(float seconds, Vec2 position, float height, int jumps) : JumpBy(seconds, {}, height, jumps), end_(position)
    {
    }
    Vec2 end_;
};

class Blink : public FiniteTimeAction {
public:
    static Blink* create(float seconds, int blinks);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    // Removal through the ActionManager also calls stop(), so a blink cut short halfway does not
    // leave its node hidden.
    void stop() override;  // restores the visibility it found
    Blink* clone() const override;
    Blink* reverse() const override;

private:
    Blink(float seconds, int blinks) : FiniteTimeAction(seconds), blinks_(blinks) {}
    int blinks_;
    bool wasVisible_ = true;
};

class FadeTo : public FiniteTimeAction {
public:
    static FadeTo* create(float seconds, std::uint8_t opacity);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    FadeTo* clone() const override;

private:
    FadeTo(float seconds, std::uint8_t opacity) : FiniteTimeAction(seconds), to_(opacity) {}
    std::uint8_t to_, from_ = 255;
};

// Its step can destroy the node and drop the manager's reference to this action, which is why
// ActionManager::tick() holds a reference of its own meanwhile.
class RemoveSelf : public FiniteTimeAction {
public:
    static RemoveSelf* create(bool cleanup = true);
    void update(float t) override;
    RemoveSelf* clone() const override;

private:
    explicit RemoveSelf(bool cleanup) : FiniteTimeAction(0), cleanup_(cleanup) {}
    bool cleanup_;
    bool done_ = false;
};

// Frames shown one after another, `delayPerFrame` seconds each.
class Animation : public Ref {
public:
    // Frames from image files (loaded through the texture cache); a file
    // that cannot be loaded is left out.
    static Animation* createWithFiles(const std::vector<std::string>& files, float delayPerFrame,
                                      bool restoreOriginalFrame);
    // The textures are borrowed: they stay valid through this animation's references, so a caller
    // keeping one longer must retain it.
    const std::vector<Texture*>& frames() const { return frames_; }
    float delayPerFrame() const { return delay_; }
    bool restoresOriginalFrame() const { return restore_; }
    ~Animation() override;

private:
    Animation() = default;
    // Holds one reference per element, so a file listed twice is retained twice and released
    // twice.
    std::vector<Texture*> frames_;
    float delay_ = 0;
    bool restore_ = false;
};

// Plays an Animation on a Sprite target.
class Animate : public FiniteTimeAction {
public:
    // The animation must not be null, since the constructor reads its delay and frames to work out
    // the duration.
    static Animate* create(Animation* animation);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;
    Animate* clone() const override;
    ~Animate() override;

private:
    explicit Animate(Animation* animation);
    Animation* animation_;
    // Retained while set; null when the target is no Sprite or had no texture at the start.
    Texture* original_ = nullptr;
    int shown_ = -1;
};

// Not a FiniteTimeAction, so the type system keeps it out of a Sequence, where nothing after it
// could ever run.
class RepeatForever : public Action {
public:
    static RepeatForever* create(FiniteTimeAction* action);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // The manager therefore never retires it by itself; it ends only when it or its node's actions
    // are removed.
    bool isDone() const override { return false; }
    void stop() override;
    ~RepeatForever() override;

private:
    explicit RepeatForever(FiniteTimeAction* action);
    FiniteTimeAction* inner_;
};

}  // namespace lark
