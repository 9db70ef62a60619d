// The outline of one stroke: the SVG path text of a stroke record (M, L, Q, C
// and Z commands with absolute coordinates) read into segments, no drawing.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace vsassets {

struct PathPoint {
    double x = 0, y = 0;
    bool operator==(const PathPoint&) const = default;
};

struct PathSegment {
    enum class Op { Move, Line, Quad, Cubic, Close };
    Op op = Op::Move;
    std::array<PathPoint, 3> points{};  // Move/Line: end; Quad: control, end; Cubic: two controls, end
    bool operator==(const PathSegment&) const = default;
};

// Points each operation takes.
int pointCount(PathSegment::Op op);

// Throws std::runtime_error naming the offset of the first thing it cannot read:
// an unknown or relative command, a missing or malformed number, a path that
// does not start with M, or a coordinate far outside the record's box.
std::vector<PathSegment> parseStrokePath(const std::string& text);

}  // namespace vsassets
