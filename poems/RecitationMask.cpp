#include "poems/RecitationMask.h"

#include "engine/core/TextLayout.h"

#include <algorithm>

namespace recitation_mask {
namespace {

bool isHanCell(const pinyin_alignment::RubyCell& cell)
{
    const std::u32string decoded = lark::decodeUtf8(cell.character);
    return !decoded.empty() && pinyin_alignment::isHan(decoded.front());
}

// Whether the `index`-th Han character of a line (from 0) is hidden.
bool hidesHan(int step, int index)
{
    switch (step) {
        case 2:
            return index % 2 == 1;
        case 3:
            return index > 0;
        case 4:
            return true;
        default:
            return false;
    }
}

}  // namespace

int clampStep(int step)
{
    return std::clamp(step, kFirstStep, kLastStep);
}

std::vector<bool> hiddenCells(const std::vector<pinyin_alignment::RubyCell>& line, int step)
{
    step = clampStep(step);
    std::vector<bool> hidden(line.size(), false);
    int han = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (isHanCell(line[i]))
            hidden[i] = hidesHan(step, han++);
        else
            han = 0;  // a verse's half after its comma counts as a line of its own
    }
    return hidden;
}

}  // namespace recitation_mask
