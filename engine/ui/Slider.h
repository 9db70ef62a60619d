// A horizontal slider: a bar image (its size is the slider's content
// size), a progress image cropped to the percentage and a ball (normal and
// pressed images) at the percentage. The percentage is a whole number from
// 0 to the maximum percent (at most 100). A touch that begins on the bar or
// the ball reports ON_SLIDEBALL_DOWN, moves the ball to the finger
// (ON_PERCENTAGE_CHANGED whenever the number changes), and reports
// ON_SLIDEBALL_UP when the finger is lifted anywhere or
// ON_SLIDEBALL_CANCEL when the touch is cancelled.
#pragma once

#include "engine/ui/Widget.h"
#include "engine/ui/WidgetImage.h"

#include <functional>
#include <string>

namespace lark::ui {

class Slider : public Widget {
public:
    enum class EventType { ON_PERCENTAGE_CHANGED, ON_SLIDEBALL_DOWN, ON_SLIDEBALL_UP, ON_SLIDEBALL_CANCEL };
    using SliderCallback = std::function<void(Ref* sender, EventType type)>;

    static Slider* create();
    bool init() override;

    void loadBarTexture(const std::string& name);
    void loadSlidBallTextures(const std::string& normal, const std::string& pressed = {},
                              const std::string& disabled = {});
    void loadProgressBarTexture(const std::string& name);

    // Clamped to 0..max percent; reports no event.
    void setPercent(int percent);
    int getPercent() const { return percent_; }
    // Clamped to 1..100.
    void setMaxPercent(int maxPercent);
    int getMaxPercent() const { return maxPercent_; }

    void addEventListener(SliderCallback callback) { sliderCallback_ = std::move(callback); }

    bool hitTest(Vec2 windowPoint) const override;
    void draw(Renderer& renderer, const AffineTransform& nodeToWorld, float opacity) override;

protected:
    Slider();

    bool onTouchBegan(Touch* touch) override;
    void onTouchMoved(Touch* touch) override;
    void onTouchEnded(Touch* touch) override;
    void onTouchCancelled(Touch* touch) override;

private:
    void followFinger(Touch* touch);
    void sendEvent(EventType type);
    Size ballSize() const;

    WidgetImage bar_, progress_, ballNormal_, ballPressed_, ballDisabled_;
    int percent_ = 0;
    int maxPercent_ = 100;
    SliderCallback sliderCallback_;
};

}  // namespace lark::ui
