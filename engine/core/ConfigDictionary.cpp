#include "engine/core/ConfigDictionary.h"

#include "engine/core/Files.h"

#include <pugixml.hpp>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>

namespace lark {

namespace {

// The value element that follows a <key> inside a <dict>.
pugi::xml_node valueAfter(pugi::xml_node key)
{
    pugi::xml_node value = key.next_sibling();
    while (value && value.type() != pugi::node_element) value = value.next_sibling();
    return value;
}

pugi::xml_node entry(pugi::xml_node dict, const char* name)
{
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (std::strcmp(key.text().get(), name) == 0) return valueAfter(key);
    }
    return {};
}

bool isDict(pugi::xml_node node)
{
    return node && std::strcmp(node.name(), "dict") == 0;
}

bool hasFormatOne(pugi::xml_node metadata)
{
    pugi::xml_node format = entry(metadata, "format");
    return format && std::strcmp(format.name(), "integer") == 0 && std::strcmp(format.text().get(), "1") == 0;
}

// Scalars only, as text; nested dicts and arrays are skipped.
bool scalarText(pugi::xml_node value, std::string& text)
{
    const std::string kind = value.name();
    if (kind == "string" || kind == "integer" || kind == "real") {
        text = value.text().get();
        return true;
    }
    if (kind == "true" || kind == "false") {
        text = kind;
        return true;
    }
    return false;
}

// The top dict's "data" entries, or nothing unless "metadata" says format 1.
std::optional<std::map<std::string, std::string>> readPlist(const pugi::xml_document& doc)
{
    std::map<std::string, std::string> values;
    pugi::xml_node top = doc.child("plist").child("dict");
    pugi::xml_node metadata = entry(top, "metadata");
    pugi::xml_node data = entry(top, "data");
    if (!isDict(metadata) || !hasFormatOne(metadata) || !isDict(data)) return std::nullopt;
    for (pugi::xml_node key = data.child("key"); key; key = key.next_sibling("key")) {
        pugi::xml_node value = valueAfter(key);
        std::string text;
        if (value && std::strcmp(value.name(), "key") != 0 && scalarText(value, text)) values[key.text().get()] = text;
    }
    return values;
}

}  // namespace

// Read through the file utilities, which take regular files only: the XML
// reader's own file reading trusts the size a directory reports.
bool ConfigDictionary::loadFile(const std::string& path)
{
    const auto data = Files::readRegularFile(path);
    if (!data) {
        values_.clear();
        return false;
    }
    return loadString(std::string(data->begin(), data->end()));
}

bool ConfigDictionary::loadString(const std::string& xml)
{
    pugi::xml_document doc;
    auto values = doc.load_buffer(xml.data(), xml.size()) ? readPlist(doc) : std::nullopt;
    values_ = values.value_or(std::map<std::string, std::string>{});
    return values.has_value();
}

std::string ConfigDictionary::getString(const std::string& key, const std::string& defaultValue) const
{
    auto found = values_.find(key);
    return found == values_.end() ? defaultValue : found->second;
}

// Booleans read as 1 and 0; other text as its leading number, cut toward
// zero and kept inside int.
int ConfigDictionary::getInt(const std::string& key, int defaultValue) const
{
    auto found = values_.find(key);
    if (found == values_.end()) return defaultValue;
    const std::string& text = found->second;
    if (text == "true") return 1;
    if (text == "false") return 0;
    double number = std::strtod(text.c_str(), nullptr);
    if (std::isnan(number)) return 0;
    if (number >= static_cast<double>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (number <= static_cast<double>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(number);
}

bool ConfigDictionary::has(const std::string& key) const
{
    return values_.count(key) != 0;
}

}  // namespace lark
