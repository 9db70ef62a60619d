// The centre lines of a character's strokes in writing order, read from the
// character's "game301_<n>_strokes.txt" (one stroke a line of x y pairs in
// the stroke record's 1024-unit box, y up, top at y = 900; '#' starts a
// comment line). Points are kept in the unit square of that box: (0, 0) its
// bottom left, (1, 1) its top right.
//
// A file that is missing, larger than any character needs, or holds anything
// but such lines (too many strokes or points, a stroke of one point, a number
// far outside the box) gives no strokes at all, so the practice screen falls
// back to free drawing rather than checking against half a character.
#pragma once

#include "engine/core/Geometry.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CharacterStrokes {
public:
    static constexpr std::size_t kMaxFileBytes = 16 * 1024;
    static constexpr std::size_t kMaxStrokes = 40;
    static constexpr std::size_t kMaxPoints = 64;

    using Line = std::vector<lark::Vec2>;

    static std::optional<CharacterStrokes> parse(std::string_view text);
    // Reads at most kMaxFileBytes + 1 bytes of a regular file, never blocking.
    static std::optional<CharacterStrokes> load(const std::string& path);

    const std::vector<Line>& lines() const { return lines_; }
    std::size_t count() const { return lines_.size(); }

private:
    std::vector<Line> lines_;
};
