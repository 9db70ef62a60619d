// The play settings screen of a poem module: three radio buttons choose
// what happens at the end of a recording (once, circle one, circle all), a
// switch whether the player shows the pinyin over the characters, and three
// more the built-in voice's pace (slow, medium, fast; one for both modules);
// OK stores them, cancel and back leave them; all three reopen the player on
// the poem `id`.
#pragma once

#include "app/SenceBase.h"
#include "engine/ui/Widget.h"
#include "poems/PoemModuleDescriptor.h"

namespace lark::ui {
class RadioButton;
class RadioButtonGroup;
}  // namespace lark::ui

// The shared play settings; each module's screen (PoemModules.h) gives it
// the module's descriptor and the poem to return to.
class PoemPlaySetSence : public SenceBase {
public:
    void keyback() override;
    void onButtonClicked(lark::Ref* sender, lark::ui::Widget::TouchEventType type);

protected:
    PoemPlaySetSence(const PoemModuleDescriptor& module, int poemId)
        : SenceBase({.interval = 2}), module(module), id(poemId)
    {
    }

private:
    bool build() override;
    void addButton(const char* image, float x, int tag);
    void addRadio(float y, int tag, const char* captionKey);
    void addPinyinSwitch();
    void addSpeedChoice();
    void backToPlayer();

    const PoemModuleDescriptor& module;
    const int id;  // the poem to return to
    int playType = 0;
    float radioScale = 0.95f;
    lark::ui::RadioButtonGroup* radioGroup = nullptr;
    lark::ui::RadioButton* pinyinSwitch = nullptr;
    lark::ui::RadioButtonGroup* speedGroup = nullptr;
};
