// Text rules of the poem screens: the title cut on the list cards, the
// player's title size, the verse layout, and the time label.
#pragma once

#include <string>

namespace poem_text {

// The list card's title: at most 21 bytes, whole characters only; a title
// cut short ends in an ellipsis within them ("黄鹤楼送孟浩…").
std::string cardTitle(const std::string& title);

struct TitleStyle {
    float fontSize;
    bool wraps;  // long titles get a box of 800 x 150 and wrap
};
// The player's title size, chosen by the title's length in bytes.
TitleStyle titleStyle(const std::string& title);

// The poem text as shown: every verse mark "#" becomes an empty line.
std::string versesText(std::string content);

// "MM:SS / MM:SS" of whole seconds, hours dropped; negative times show 0.
std::string timeLabel(float current, float duration);

}  // namespace poem_text
