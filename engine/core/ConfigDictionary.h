// Texts by key, loaded from an XML property list with a "metadata"
// dictionary (integer "format" 1) and a "data" dictionary.
#pragma once

#include <map>
#include <string>

namespace lark {

class ConfigDictionary {
public:
    // Replaces the keys with the file's; false (and no keys) when the file
    // is missing or malformed.
    bool loadFile(const std::string& path);
    bool loadString(const std::string& xml);
    std::string getString(const std::string& key, const std::string& defaultValue = {}) const;
    int getInt(const std::string& key, int defaultValue = 0) const;
    bool has(const std::string& key) const;
    std::size_t size() const { return values_.size(); }

private:
    std::map<std::string, std::string> values_;
};

}  // namespace lark
