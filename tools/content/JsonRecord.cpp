#include "tools/content/JsonRecord.h"

#include "tools/content/ContentError.h"
#include "tools/content/SourceFile.h"

namespace versolark::content {

nlohmann::json loadJsonFile(const std::filesystem::path& file)
{
    const std::string text = readSourceFile(file);
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        // A syntax error or a number beyond a double (out_of_range): bad input either way.
        throw ContentError(file.string() + ": malformed JSON: " + e.what());
    }
}

JsonRecord::JsonRecord(const nlohmann::json& value, std::string file, std::string label)
    : value_(value), file_(std::move(file)), label_(std::move(label))
{
    if (!value_.is_object()) fail("is not a JSON object");
}

void JsonRecord::fail(const std::string& what) const
{
    throw ContentError(file_ + ": " + label_ + ": " + what);
}

const nlohmann::json& JsonRecord::field(const char* key) const
{
    auto it = value_.find(key);
    if (it == value_.end()) fail(std::string("missing field \"") + key + "\"");
    return *it;
}

bool JsonRecord::has(const char* key) const
{
    return value_.contains(key);
}

std::string JsonRecord::text(const char* key) const
{
    const auto& v = field(key);
    if (!v.is_string()) fail(std::string("field \"") + key + "\" must be a string");
    return v.get<std::string>();
}

std::string JsonRecord::optionalText(const char* key) const
{
    return has(key) ? text(key) : std::string();
}

int JsonRecord::integer(const char* key) const
{
    const auto& v = field(key);
    if (!v.is_number_integer()) fail(std::string("field \"") + key + "\" must be an integer");
    return v.get<int>();
}

std::string JsonRecord::lines(const char* key, const char* separator) const
{
    const auto& v = field(key);
    if (v.is_string()) return v.get<std::string>();
    if (!v.is_array()) fail(std::string("field \"") + key + "\" must be a string or an array of strings");
    std::string joined;
    for (std::size_t i = 0; i < v.size(); ++i) {
        if (!v[i].is_string()) fail(std::string("field \"") + key + "\" must hold only strings");
        if (i > 0) joined += separator;
        joined += v[i].get<std::string>();
    }
    return joined;
}

std::size_t JsonRecord::lineCount(const char* key) const
{
    const auto& v = field(key);
    return v.is_array() ? v.size() : 1;
}

}  // namespace versolark::content
