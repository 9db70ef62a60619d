/*
 * Builds a touchable slider from the module's track, thumb and progress images, and converts
 * between a ratio and the slider's whole percent.
 */
#include "poems/PoemSliderEx.h"

#include <algorithm>
#include <new>

PoemSliderEx* PoemSliderEx::create(const PoemModuleDescriptor& module)
{
    auto* slider = new (std::nothrow) PoemSliderEx();
    if (!slider) return nullptr;
    if (!slider->init()) {
        // Drops the reference that new gave, as autorelease has not taken it over yet.
        slider->release();
        return nullptr;
    }
    slider->loadBarTexture(module.named("_sliderTrack.png"));
    slider->loadSlidBallTextures(module.named("_sliderThumb.png"), module.named("_sliderThumb.png"));
    slider->loadProgressBarTexture(module.named("_sliderProgress.png"));
    slider->setTouchEnabled(true);
    return lark::autoreleased(slider);
}

void PoemSliderEx::setRatio(float r)
{
    ratio = r > 0 ? std::min(r, 1.0f) : 0.0f;  // NaN (a zero duration) counts as 0
    setPercent(static_cast<int>(ratio * 100));
}

// Fractions of a percent are lost: after setRatio(0.505f), with a maximum of 100, this gives 0.5.
float PoemSliderEx::getRatio()
{
    ratio = static_cast<float>(getPercent()) / static_cast<float>(getMaxPercent());
    return ratio;
}
