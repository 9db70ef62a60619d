// Readers shared by the asset tests: the name lists with "{a..b}" ranges and
// the XML property lists of the asset folder.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace assettest {

// Names of a list file, ranges expanded, blank and "#" lines skipped.
std::vector<std::string> readList(const std::string& path);
std::vector<std::string> expand(const std::string& pattern);

struct Plist {
    bool valid = false;  // "metadata" with integer "format" 1 and a "data" dictionary
    std::map<std::string, std::string> values;
    std::map<std::string, std::string> types;  // element name of each value: "string", "integer", ...
};
Plist readPlist(const std::string& path);

std::string assetPath(const std::string& name);

}  // namespace assettest
