/*
 * Turns one JSON file into a StrokeRecord and refuses data that does not fit together. load()
 * parses the file, then converts the outlines first, because their count is the yardstick for the
 * centre lines and the radical indexes. The helpers that take the parsed record throw messages
 * without the path, and load() puts it in front. The result is returned only after the last check,
 * so a caller gets a full record or an exception.
 */
#include "tools/assets/src/StrokeRecord.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace vsassets {

namespace {

// The largest record of the package is a few tens of kilobytes.
constexpr std::uintmax_t kMaxRecordBytes = 1 << 20;
// More strokes than any character has.
constexpr std::size_t kMaxStrokes = 64;
// Centre lines have a handful of points; the box is 1024 units, y from -124 to 900.
constexpr std::size_t kMaxMedianPoints = 64;
// One pair of limits serves both axes, with slack around the box: 1280 is 256 past the right edge,
// -256 is 132 below the lowest y.
constexpr double kMinCoordinate = -256, kMaxCoordinate = 1280;

nlohmann::json readJson(const std::string& path)
{
    std::error_code error;
    const auto size = std::filesystem::file_size(path, error);
    if (error) throw std::runtime_error("cannot read " + path);
    if (size > kMaxRecordBytes) throw std::runtime_error(path + ": larger than a stroke record can be");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path);
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::exception& e) {
        // The library's exceptions derive from std::exception, not std::runtime_error, so load()
        // keeps its promise about the type only through this translation.
        throw std::runtime_error(path + ": not JSON: " + e.what());
    }
}

std::vector<std::vector<PathSegment>> readOutlines(const nlohmann::json& record)
{
    const auto it = record.find("strokes");
    if (it == record.end() || !it->is_array() || it->empty() || it->size() > kMaxStrokes)
        throw std::runtime_error("\"strokes\" is not a list of 1 to " + std::to_string(kMaxStrokes) + " outlines");
    std::vector<std::vector<PathSegment>> outlines;
    for (const auto& outline : *it) {
        if (!outline.is_string()) throw std::runtime_error("a stroke outline is not a text");
        try {
            outlines.push_back(parseStrokePath(outline.get<std::string>()));
        } catch (const std::runtime_error& e) {
            // The failed outline was not added, so size() + 1 is its number counted from 1: with
            // two stored, the third is reported as stroke 3.
            throw std::runtime_error("stroke " + std::to_string(outlines.size() + 1) + ": " + e.what());
        }
    }
    return outlines;
}

// Each centre line: 2 to kMaxMedianPoints [x, y] pairs inside the record's box.
std::vector<std::vector<PathPoint>> readMedians(const nlohmann::json& record, std::size_t strokes)
{
    const auto it = record.find("medians");
    if (it == record.end() || !it->is_array() || it->size() != strokes)
        throw std::runtime_error("\"medians\" does not give one centre line per stroke");
    std::vector<std::vector<PathPoint>> medians;
    for (const auto& median : *it) {
        if (!median.is_array() || median.size() < 2 || median.size() > kMaxMedianPoints)
            throw std::runtime_error("a centre line is not a list of 2 to " + std::to_string(kMaxMedianPoints) +
                                     " points");
        std::vector<PathPoint>& points = medians.emplace_back();
        for (const auto& point : median) {
            if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number())
                throw std::runtime_error("a centre line point is not a pair of numbers");
            const PathPoint p{point[0].get<double>(), point[1].get<double>()};
            if (p.x < kMinCoordinate || p.x > kMaxCoordinate || p.y < kMinCoordinate || p.y > kMaxCoordinate)
                throw std::runtime_error("a centre line point lies far outside the record's box");
            points.push_back(p);
        }
    }
    return medians;
}

std::vector<int> readRadical(const nlohmann::json& record, std::size_t strokes)
{
    const auto it = record.find("radStrokes");
    if (it == record.end()) return {};
    if (!it->is_array()) throw std::runtime_error("\"radStrokes\" is not a list");
    std::vector<int> indexes;
    for (const auto& index : *it) {
        // Compared as long long before narrowing: a negative index stays negative, and what passes
        // is at most 63, so it fits the int below. A number written 2.0 counts as floating point
        // and is refused.
        if (!index.is_number_integer() || index.get<long long>() < 0 ||
            index.get<long long>() >= static_cast<long long>(strokes))
            throw std::runtime_error("\"radStrokes\" names a stroke the record does not have");
        indexes.push_back(index.get<int>());
    }
    // unique() drops only neighbouring duplicates, so sorting comes first: 3, 1, 3 becomes 1, 3, 3
    // and then 1, 3.
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

}  // namespace

// Takes an index counted from 0 and gives false for one outside the record. The binary search
// needs radicalStrokes in ascending order, which readRadical() sets up; code that fills the struct
// by hand must do the same.
bool StrokeRecord::isRadical(int stroke) const
{
    return std::binary_search(radicalStrokes.begin(), radicalStrokes.end(), stroke);
}

StrokeRecord StrokeRecord::load(const std::string& path)
{
    // Kept outside the try block, since readJson() already starts its messages with the path and
    // they would otherwise carry it twice.
    const nlohmann::json record = readJson(path);
    try {
        if (!record.is_object()) throw std::runtime_error("not a stroke record");
        StrokeRecord result;
        result.strokes = readOutlines(record);
        // A record cut short or spliced from two characters shows as medians that do not match.
        result.medians = readMedians(record, result.strokes.size());
        result.radicalStrokes = readRadical(record, result.strokes.size());
        return result;
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

}  // namespace vsassets
