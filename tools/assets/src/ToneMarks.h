// Tone-numbered pinyin ("xiao3 niao3") to tone-marked pinyin ("xiǎo niǎo").
#pragma once

#include <string>

namespace vsassets {

// "v" and "ü" stand for ü; tone 5 or no number leaves the syllable unmarked.
std::string markTones(const std::string& numbered);

}  // namespace vsassets
