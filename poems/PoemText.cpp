/*
 * Pure string functions without shared state; the title rules count UTF-8 bytes, not characters.
 */
#include "poems/PoemText.h"

#include "app/TextUtils.h"
#include "engine/ui/Utf8.h"

#include <string_view>

namespace poem_text {
namespace {

std::string twoDigits(int n)
{
    return n < 10 ? "0" + int2str(n) : int2str(n);
}

std::string minutesAndSeconds(float seconds)
{
    const int whole = seconds > 0 ? static_cast<int>(seconds) : 0;
    // 3725 seconds: 3725 % 3600 / 60 is 2 and 3725 % 60 is 5, giving "02:05".
    return twoDigits(whole % 3600 / 60) + ":" + twoDigits(whole % 60);
}

}  // namespace

std::string cardTitle(const std::string& title)
{
    constexpr std::size_t kMaxBytes = 21;
    constexpr std::string_view kEllipsis = "\u2026";
    if (title.size() <= kMaxBytes) return title;
    // The ellipsis takes 3 bytes, leaving 18 for the text: six Han characters of 3 bytes each.
    return lark::ui::utf8::prefixOfBytes(title, kMaxBytes - kEllipsis.size()) + std::string(kEllipsis);
}

TitleStyle titleStyle(const std::string& title)
{
    const std::size_t bytes = title.size();
    // At 3 bytes per Han character the limits are 4, 9 and 16 characters.
    if (bytes <= 12) return {90, false};
    if (bytes <= 27) return {70, false};
    if (bytes <= 48) return {50, false};
    return {40, true};
}

std::string versesText(std::string content)
{
    string_replace(content, "#", "\n\n");
    return content;
}

std::string timeLabel(float current, float duration)
{
    return minutesAndSeconds(current) + " / " + minutesAndSeconds(duration);
}
}  // namespace poem_text
