// The play settings screen of a poem module: three radio buttons choose
// what happens at the end of a recording (once, circle one, circle all) and
// a switch whether the player shows the pinyin over the characters; OK
// stores both, cancel and back leave them; all three reopen the player on
// the poem `id`.
#pragma once

#include "app/Sence.h"
#include "engine/ui/Widget.h"
#include "poems/PoemModuleDescriptor.h"

namespace lark::ui {
class RadioButton;
class RadioButtonGroup;
}  // namespace lark::ui

template <const PoemModuleDescriptor& M>
class PoemPlaySetSence : public Sence<PoemPlaySetSence<M>> {
public:
    static constexpr const char* kClassName = M.playSetClass;
    // The poem to return to.
    static int id;

    static lark::Scene* createScene(int id);

    void keyback() override;
    void onButtonClicked(lark::Ref* sender, lark::ui::Widget::TouchEventType type);

private:
    friend class Sence<PoemPlaySetSence>;
    PoemPlaySetSence() : Sence<PoemPlaySetSence>({.interval = 2}) {}
    bool build() override;
    void addButton(const char* image, float x, int tag);
    void addRadio(float y, int tag, const char* captionKey);
    void addPinyinSwitch();
    void backToPlayer();

    int playType = 0;
    float radioScale = 0.95f;
    lark::ui::RadioButtonGroup* radioGroup = nullptr;
    lark::ui::RadioButton* pinyinSwitch = nullptr;
};

extern template class PoemPlaySetSence<kPoemSongModule>;
extern template class PoemPlaySetSence<kRecitedPoemModule>;
