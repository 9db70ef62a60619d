/*
 * Checks how radio buttons behave in a group and alone, driven by simulated touches and by direct
 * calls. The fixture builds the group, tags its buttons with their index and records what the
 * group and button listeners report. The tests then compare the index held by the group, the
 * selected state read back from the buttons and the recorded events, so a group whose index and
 * buttons disagree is caught.
 */
#include "engine/ui/RadioButton.h"
#include "engine/ui/RadioButtonGroup.h"
#include "tests/engine/ui/UiTest.h"

#include <utility>
#include <vector>

namespace lark::ui::test {
namespace {

// Three 40 x 40 radio buttons at y 100, 200 and 300 in one group.
class RadioButtonTest : public UiTest {
protected:
    void SetUp() override
    {
        group = add(RadioButtonGroup::create());
        group->addEventListener([this](RadioButton* selected, int index) {
            EXPECT_EQ(group->getRadioButtonByIndex(index), selected);
            changes.push_back(index);
        });
        for (int i = 0; i < 3; ++i) {
            RadioButton* radio = add(RadioButton::create("radio_off.png", "radio_on.png"));
            radio->setPosition(100, 100.0f + 100.0f * i);
            radio->setTag(i);
            radio->addEventListener([this](RadioButton* sender, RadioButton::EventType type) {
                buttonEvents.emplace_back(sender->getTag(), type);
            });
            group->addRadioButton(radio);
        }
    }

    Vec2 at(int index) const { return {100, 100.0f + 100.0f * index}; }
    std::vector<bool> selection() const
    {
        std::vector<bool> on;
        for (int i = 0; i < group->getNumberOfRadioButtons(); ++i) {
            on.push_back(group->getRadioButtonByIndex(i)->isSelected());
        }
        return on;
    }

    RadioButtonGroup* group = nullptr;
    std::vector<int> changes;
    std::vector<std::pair<int, RadioButton::EventType>> buttonEvents;
};

TEST_F(RadioButtonTest, TapsKeepExactlyOneSelected)
{
    EXPECT_EQ(group->getSelectedButtonIndex(), -1);
    struct Step {
        int tapped;
        int selected;
        std::vector<bool> on;
    };
    const Step steps[] = {
        {0, 0, {true, false, false}},
        {2, 2, {false, false, true}},
        {2, 2, {false, false, true}},  // tapping the selected one changes nothing
        {1, 1, {false, true, false}},
    };
    for (const Step& s : steps) {
        host().tap(at(s.tapped));
        EXPECT_EQ(group->getSelectedButtonIndex(), s.selected);
        EXPECT_EQ(selection(), s.on);
    }
    // Four taps give three entries: the second tap on 2 leaves the selection as it was, so the
    // group listener is not called for it.
    EXPECT_EQ(changes, (std::vector{0, 2, 1}));
    using E = RadioButton::EventType;
    // The order matters: the tapped button reports SELECTED before the one it replaces reports
    // UNSELECTED. The first tap has no predecessor and so gives a single event.
    EXPECT_EQ(buttonEvents,
              (std::vector<std::pair<int, E>>{
                  {0, E::SELECTED}, {0, E::UNSELECTED}, {2, E::SELECTED}, {2, E::UNSELECTED}, {1, E::SELECTED}}));
}

TEST_F(RadioButtonTest, SelectingByIndexReportsNothing)
{
    group->setSelectedButton(1);
    EXPECT_EQ(selection(), (std::vector{false, true, false}));
    // With three buttons the valid indices are 0 to 2. Both 7 and -1 are ignored, so -1 does not
    // clear the selection either.
    group->setSelectedButton(7);
    group->setSelectedButton(-1);
    EXPECT_EQ(group->getSelectedButtonIndex(), 1);
    EXPECT_TRUE(changes.empty());
    EXPECT_TRUE(buttonEvents.empty());
}

TEST_F(RadioButtonTest, FingerLiftedOutsideSelectsNothing)
{
    // The press lands on button 0 but the lift is 200 points to its right, so no tap is completed.
    press(at(0));
    release({300, 100});
    EXPECT_EQ(group->getSelectedButtonIndex(), -1);
}

TEST_F(RadioButtonTest, AButtonJoiningASelectedGroupComesInUnselected)
{
    group->setSelectedButton(0);
    RadioButton* extra = add(RadioButton::create("radio_off.png", "radio_on.png"));
    // Selected on its own before it joins, so the group has to turn it off to keep button 0 as its
    // single selection.
    extra->setSelected(true);
    group->addRadioButton(extra);
    EXPECT_FALSE(extra->isSelected());
    EXPECT_EQ(group->getSelectedButtonIndex(), 0);
}

TEST_F(RadioButtonTest, AButtonWithoutAGroupToggles)
{
    // Never added to a group, so a second tap switches it off, where a grouped button would stay
    // selected.
    RadioButton* alone = add(RadioButton::create("radio_off.png", "radio_on.png"));
    alone->setPosition(400, 400);
    host().tap({400, 400});
    EXPECT_TRUE(alone->isSelected());
    host().tap({400, 400});
    EXPECT_FALSE(alone->isSelected());
}

}  // namespace
}  // namespace lark::ui::test
