#include "poems/PoemSliderEx.h"

#include <algorithm>
#include <new>

template <const PoemModuleDescriptor& M>
PoemSliderEx<M>* PoemSliderEx<M>::create()
{
    auto* slider = new (std::nothrow) PoemSliderEx();
    if (!slider) return nullptr;
    if (!slider->init()) {
        slider->release();
        return nullptr;
    }
    slider->loadBarTexture(M.named("_sliderTrack.png"));
    slider->loadSlidBallTextures(M.named("_sliderThumb.png"), M.named("_sliderThumb.png"));
    slider->loadProgressBarTexture(M.named("_sliderProgress.png"));
    slider->setTouchEnabled(true);
    return lark::autoreleased(slider);
}

template <const PoemModuleDescriptor& M>
void PoemSliderEx<M>::setRatio(float r)
{
    ratio = r > 0 ? std::min(r, 1.0f) : 0.0f;  // NaN (a zero duration) counts as 0
    setPercent(static_cast<int>(ratio * 100));
}

template <const PoemModuleDescriptor& M>
float PoemSliderEx<M>::getRatio()
{
    ratio = static_cast<float>(getPercent()) / static_cast<float>(getMaxPercent());
    return ratio;
}

template class PoemSliderEx<kPoemSongModule>;
template class PoemSliderEx<kRecitedPoemModule>;
