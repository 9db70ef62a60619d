/*
 * Draws sums by trial until one fits the keypad, and spells numbers in Chinese.
 */
#include "app/GateSum.h"

namespace {

constexpr const char* kDigits[] = {"", "一", "二", "三", "四", "五", "六", "七", "八", "九"};
constexpr int kSmallest = 11, kLargest = 88;

bool hasZeroDigit(int number)
{
    return number % 10 == 0 || number / 10 == 0;
}

}  // namespace

GateSum drawGateSum(std::mt19937& random)
{
    std::uniform_int_distribution<int> term(kSmallest, kLargest);
    for (;;) {
        const GateSum sum{term(random), term(random)};
        // 36 + 27 = 63 is kept; 25 + 15 = 40 and 60 + 50 = 110 are drawn again.
        if (sum.total() <= 99 && !hasZeroDigit(sum.total())) return sum;
    }
}

std::string chineseNumeral(int number)
{
    if (number < 1 || number > 99) return std::to_string(number);
    const int tens = number / 10, ones = number % 10;
    if (tens == 0) return kDigits[ones];
    // A single ten has no digit before it: 12 is 十二, 36 is 三十六.
    return std::string(tens > 1 ? kDigits[tens] : "") + "十" + kDigits[ones];
}
