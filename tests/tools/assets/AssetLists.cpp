/*
 * Turns the files the asset tests check against into plain containers. List lines go one by one
 * through the range expansion, while a property list is read with pugixml into two maps under the
 * same keys, one for the texts and one for the element names. A file that can't be read gives an
 * empty result, not an exception, so checking it is left to the caller.
 */
#include "tests/tools/assets/AssetLists.h"

#include <pugixml.hpp>

#include <fstream>
#include <regex>

namespace assettest {

// Expands the leftmost range and calls itself on the rest, so a{1..2}b{3..4} gives a1b3, a1b4,
// a2b3, a2b4. A text without a range comes back as the only entry; a range that runs downwards
// gives no names.
std::vector<std::string> expand(const std::string& pattern)
{
    static const std::regex range(R"(\{(\d+)\.\.(\d+)\})");
    std::smatch m;
    if (!std::regex_search(pattern, m, range)) return {pattern};
    std::vector<std::string> out;
    const int from = std::stoi(m[1]), to = std::stoi(m[2]);
    for (int i = from; i <= to; ++i)
        for (auto& rest : expand(m.suffix().str())) out.push_back(m.prefix().str() + std::to_string(i) + rest);
    return out;
}

std::vector<std::string> readList(const std::string& path)
{
    std::ifstream in(path);
    std::vector<std::string> names;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        for (auto& name : expand(line)) names.push_back(std::move(name));
    }
    return names;
}

Plist readPlist(const std::string& path)
{
    Plist plist;
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) return plist;
    // Looking below a missing node gives another null node in pugixml, so absent elements need no
    // checks here and leave the plist invalid.
    pugi::xml_node top = doc.child("plist").child("dict");
    pugi::xml_node metadata, data;
    for (pugi::xml_node key = top.child("key"); key; key = key.next_sibling("key")) {
        const std::string name = key.text().get();
        if (name == "metadata") metadata = key.next_sibling();
        if (name == "data") data = key.next_sibling();
    }
    bool formatOne = false;
    for (pugi::xml_node key = metadata.child("key"); key; key = key.next_sibling("key"))
        if (std::string(key.text().get()) == "format")
            formatOne = std::string(key.next_sibling().name()) == "integer" && key.next_sibling().text().as_int() == 1;
    plist.valid = formatOne && std::string(data.name()) == "dict";
    for (pugi::xml_node key = data.child("key"); key; key = key.next_sibling("key")) {
        plist.values[key.text().get()] = key.next_sibling().text().get();
        plist.types[key.text().get()] = key.next_sibling().name();
    }
    return plist;
}

std::string assetPath(const std::string& name)
{
    return std::string(VERSOLARK_ASSETS_DIR) + "/" + name;
}

}  // namespace assettest
