// A character's stroke record (content/strokes/<character>.json, hanzi-writer
// data): the outline and the centre line of every stroke in writing order and
// which of them form the radical. Reads JSON with nlohmann::json.
#pragma once

#include <string>
#include <vector>

#include "tools/assets/src/StrokePath.h"

namespace vsassets {

struct StrokeRecord {
    std::vector<std::vector<PathSegment>> strokes;  // outlines in writing order
    std::vector<int> radicalStrokes;                // indexes into strokes, ascending
    std::vector<std::vector<PathPoint>> medians;    // the centre line of each stroke, from its start

    bool isRadical(int stroke) const;

    // Throws std::runtime_error naming the file when it is missing, too large,
    // not JSON, or holds no strokes, unreadable outlines, medians that do not
    // match the strokes, or radical indexes outside them.
    static StrokeRecord load(const std::string& path);
};

}  // namespace vsassets
