// The player's seek slider: the engine's slider with the module's images
// and a ratio (0 to 1) over its whole-number percentage.
#pragma once

#include "engine/ui/Slider.h"
#include "poems/PoemModuleDescriptor.h"

class PoemSliderEx : public lark::ui::Slider {
public:
    // Autoreleased; null when the widget cannot be initialised.
    static PoemSliderEx* create(const PoemModuleDescriptor& module);

    // Clamps r to 0..1 and sets the percentage to r × 100 cut toward zero.
    void setRatio(float r);
    // The percentage over the maximum percent.
    float getRatio();

private:
    PoemSliderEx() = default;

    float ratio = 0;
};
