// The parent gate's task: the sum of two two-digit numbers, asked in
// Chinese numerals ("三十六 加 二十七 等于多少？") and answered on a keypad of
// 1 to 9, so the sum always has two digits and neither is a zero. A child
// who reads the numerals 一 to 九 still cannot answer it.
#pragma once

#include <random>
#include <string>

struct GateSum {
    int first = 0, second = 0;

    int total() const { return first + second; }
    // The keys to tap, in order ("63").
    std::string digits() const { return std::to_string(total()); }
};

// A new sum from `random`: both terms from 11 to 88, the total without a zero.
GateSum drawGateSum(std::mt19937& random);

// 1 to 99 in Chinese numerals: 七, 十二, 三十, 三十六.
std::string chineseNumeral(int number);
