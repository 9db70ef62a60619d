// Writes the text resource layout: a "metadata" dictionary with integer
// "format" 1 and a "data" dictionary of strings and integers, in insertion order.
#pragma once

#include <string>
#include <vector>

namespace vsassets {

class PlistWriter {
public:
    void addString(const std::string& key, const std::string& value);
    void addInteger(const std::string& key, int value);
    std::string xml() const;
    // Throws std::runtime_error when the file cannot be written.
    void save(const std::string& path) const;

private:
    std::vector<std::string> entries_;
};

}  // namespace vsassets
