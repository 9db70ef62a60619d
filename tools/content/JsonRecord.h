#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace versolark::content {

// Parses a whole JSON file; a syntax error names the file, line and column.
nlohmann::json loadJsonFile(const std::filesystem::path& file);

// One object of a source file, read field by field. Every error names the file
// and the record ("poem 3 (id 12)") so a content editor finds it at once.
class JsonRecord {
public:
    JsonRecord(const nlohmann::json& value, std::string file, std::string label);

    bool has(const char* key) const;
    std::string text(const char* key) const;
    std::string optionalText(const char* key) const;
    int integer(const char* key) const;
    // An array of strings joined with `separator`, or a plain string as it is.
    std::string lines(const char* key, const char* separator) const;
    std::size_t lineCount(const char* key) const;

    [[noreturn]] void fail(const std::string& what) const;

private:
    const nlohmann::json& field(const char* key) const;

    const nlohmann::json& value_;
    std::string file_;
    std::string label_;
};

}  // namespace versolark::content
