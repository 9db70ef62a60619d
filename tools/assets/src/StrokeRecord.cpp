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
            throw std::runtime_error("stroke " + std::to_string(outlines.size() + 1) + ": " + e.what());
        }
    }
    return outlines;
}

std::vector<int> readRadical(const nlohmann::json& record, std::size_t strokes)
{
    const auto it = record.find("radStrokes");
    if (it == record.end()) return {};
    if (!it->is_array()) throw std::runtime_error("\"radStrokes\" is not a list");
    std::vector<int> indexes;
    for (const auto& index : *it) {
        if (!index.is_number_integer() || index.get<long long>() < 0 ||
            index.get<long long>() >= static_cast<long long>(strokes))
            throw std::runtime_error("\"radStrokes\" names a stroke the record does not have");
        indexes.push_back(index.get<int>());
    }
    std::sort(indexes.begin(), indexes.end());
    indexes.erase(std::unique(indexes.begin(), indexes.end()), indexes.end());
    return indexes;
}

}  // namespace

bool StrokeRecord::isRadical(int stroke) const
{
    return std::binary_search(radicalStrokes.begin(), radicalStrokes.end(), stroke);
}

StrokeRecord StrokeRecord::load(const std::string& path)
{
    const nlohmann::json record = readJson(path);
    try {
        if (!record.is_object()) throw std::runtime_error("not a stroke record");
        StrokeRecord result;
        result.strokes = readOutlines(record);
        // A record cut short or spliced from two characters shows as medians that do not match.
        const auto medians = record.find("medians");
        if (medians == record.end() || !medians->is_array() || medians->size() != result.strokes.size())
            throw std::runtime_error("\"medians\" does not give one centre line per stroke");
        result.radicalStrokes = readRadical(record, result.strokes.size());
        return result;
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
}

}  // namespace vsassets
