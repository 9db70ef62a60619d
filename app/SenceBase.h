// What every screen shares; screens derive from Sence<Derived> (Sence.h),
// which adds the factory and the class name.
//
// The creation routine (init) runs the common steps in this order:
//   layer init; seed rand() (unless setup.seedRandom is false); the music
//   rule; winSize; the config handle; the screen's own build(); a one-by-one
//   touch listener (not swallowing) and a key-release listener, both with
//   the screen's scene-graph priority (unless setup.listeners is false);
//   the update(dt) timer at setup.interval (none when 0); the "screen" event.
// Key code 6 (back) calls keyback(); other keys are ignored. The touch
// began handler claims every touch by default.
#pragma once

#include "engine/core/Layer.h"
#include "engine/core/ScreenInfo.h"
#include "engine/core/Transition.h"

#include <string>

namespace lark {
class ConfigDictionary;
class Label;
class Sprite;
struct Touch;
}  // namespace lark

class SenceBase : public lark::Layer, public lark::Screen {
public:
    enum class Music {
        Stop,   // stop the background music if it plays (most screens)
        Own,    // play setup.ownMusic looping, gated by GameUtil::isSoundOpen
        Leave,  // leave it as it is (loading screen)
    };
    struct Setup {
        float interval = 0;  // update timer; 0 for none
        Music music = Music::Stop;
        const char* ownMusic = nullptr;
        bool seedRandom = true;
        bool listeners = true;
    };

    bool init() final;

    // The back action: the back key, and the back button where there is one.
    virtual void keyback() {}
    virtual void update(float) {}
    virtual bool onTouchBegan(lark::Touch*) { return true; }
    virtual void onTouchMoved(lark::Touch*) {}
    virtual void onTouchEnded(lark::Touch*) {}
    virtual void onTouchCancelled(lark::Touch*) {}
    void onKeyReleased(int keyCode);

    // "ef_btn.mp3" once; the gated form only while GameUtil::isSoundOpen.
    static void playButtonSound();
    static void playGatedButtonSound();
    // Replaces the running scene through a 1 s transition of `kind`.
    static void replaceScene(lark::Transition::Kind kind, lark::Scene* scene);
    // The endless 1.1× swell and back (0.6 s each way) of inviting buttons.
    static lark::Action* pulse();

    // (x %, y %) of the window, origin bottom left.
    lark::Vec2 percent(float x, float y) const;
    // Window pixels per pixel of the 800 × 480 design, the same on both axes:
    // min(W/800, H/480), so a design-size image fits the window whole.
    float designScale() const;
    // Scale factor f: designScale()·f on both axes, so shapes stay true at
    // every window shape; the two-factor form gives designScale()·fx across
    // and designScale()·fy up (an image drawn to be stretched that way).
    void setScaleFactor(lark::Node* node, float f) const { setScaleFactors(node, f, f); }
    // The scale of factor 1 in a window of that size, across and up (what a
    // saved window's drawing was laid out with).
    static lark::Vec2 windowScale(lark::Size window);
    void setScaleFactors(lark::Node* node, float fx, float fy) const;
    // A panel that frames elements placed at fractions of the window (a
    // dialog's panel, the bar behind a row of controls) keeps its fraction
    // of the window, as they do: W/800·fx across and H/480·fy up.
    void stretchToWindow(lark::Node* node, float fx, float fy) const;
    // The scale at which a design-size image covers the window on both
    // axes: max(W/800, H/480); centred, it overflows two edges evenly.
    float coverScale() const;
    // Gives a node drawn for the design size the cover scale.
    void coverWindow(lark::Node* node) const { node->setScale(coverScale()); }
    // A full-window background: centred, covering the window, at z -1, with
    // its title banner ("<name>_banner.png") when the assets have one; node
    // name "background".
    lark::Sprite* addBackground(const std::string& image, bool cachedOnly);
    // The banner of a background shown some other way, named "title.banner":
    // near the window's top, clear of it at every shape.
    void addTitleBanner(const std::string& backgroundImage);
    // A list view (or a dialog's container) whose box is `designBox` of the
    // design stretched to the window, the same fraction of W × H at every
    // window shape, while what it holds scales by designScale(): its scale
    // is designScale() and its content size the box in those units.
    void setViewBox(lark::Node* view, lark::Size designBox) const;
    // `designBox` in window pixels as setViewBox stretches it.
    lark::Size windowBox(lark::Size designBox) const;
    // A sprite at (x %, y %) with scale factor f, added at z. `cachedOnly`
    // takes the image from the texture cache without touching the disk.
    lark::Sprite* addSprite(const std::string& image, float x, float y, float f, int z, bool cachedOnly);
    // A label in the system font "Arial" with scale factor f, added at z;
    // with a box, the text wraps in it, aligned left and top.
    lark::Label* addLabel(const std::string& text, float fontSize, float x, float y, float f, int z,
                          lark::Color3B color = lark::Color3B::white(), lark::Size box = {});
    // Puts `image` at scale factor f behind `label`, centred on its text.
    void addBadge(lark::Label* label, const std::string& image, float f) const;
    // The text resource of `key`, "" when missing.
    std::string text(const std::string& key) const;

    // A sprite of name + "1.png" (from the cache) at (x %, y %) with scale
    // factor f and z 3 that plays name1..nameN.png once, `delay` s a frame,
    // then removes itself.
    lark::Sprite* runAnimOnce(const std::string& name, int count, int x, int y, float f, float delay);
    // The same at a window position; the first image is loaded if needed.
    // Both give the sprite, which is gone once the frames have played.
    lark::Sprite* runAnimOnce(const std::string& name, int count, lark::Vec2 position, float f, float delay);
    // Plays name1..nameN.png on `sprite` forever, back to its image each cycle.
    void runAnimRepeatForever(lark::Sprite* sprite, const std::string& name, int count, float delay);

protected:
    explicit SenceBase(Setup setup) : setup_(setup) {}
    // The screen's own creation steps; false makes creation fail.
    virtual bool build() { return true; }
    void stopUpdateTimer();

    lark::Size winSize;
    lark::ConfigDictionary* config = nullptr;

private:
    void applyMusicRule() const;
    void registerListeners();
    void playAnimOn(lark::Sprite* sprite, const std::string& name, int count, float delay);

    Setup setup_;
};
