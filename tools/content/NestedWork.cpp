#include "tools/content/NestedWork.h"

#include <string>

namespace versolark::content {
namespace {

std::string textOf(const nlohmann::json& node, const char* key)
{
    const auto it = node.find(key);
    return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

std::string joinedTitle(const std::string& above, const std::string& own)
{
    if (above.empty()) return own;
    return own.empty() ? above : above + "·" + own;
}

void flatten(const nlohmann::json& node, const std::string& titleAbove, const std::string& authorAbove,
             nlohmann::json& records)
{
    if (node.is_array()) {
        for (const nlohmann::json& item : node) flatten(item, titleAbove, authorAbove, records);
        return;
    }
    if (!node.is_object()) return;
    const std::string ownAuthor = textOf(node, "author");
    std::string own = textOf(node, "title");
    if (own.empty()) own = textOf(node, "chapter");
    if (own.empty()) own = textOf(node, "subchapter");
    const std::string title = ownAuthor.empty() || own.empty() ? joinedTitle(titleAbove, own) : own;
    const std::string author = ownAuthor.empty() ? authorAbove : ownAuthor;
    if (const auto verses = node.find("paragraphs"); verses != node.end()) {
        // A poem of several parts holds them, each with its verses, in place
        // of its own.
        if (verses->is_array() && !verses->empty() && verses->front().is_object())
            return flatten(*verses, title, author, records);
        records.push_back({{"title", title}, {"author", author}, {"paragraphs", *verses}});
        if (const auto spells = node.find("spells"); spells != node.end()) records.back()["spells"] = *spells;
        return;
    }
    if (const auto content = node.find("content"); content != node.end()) flatten(*content, title, author, records);
}

}  // namespace

nlohmann::json flattenWork(const nlohmann::json& work)
{
    nlohmann::json records = nlohmann::json::array();
    flatten(work, "", "", records);
    return records;
}

}  // namespace versolark::content
