#include "tools/content/ChinesePoetryReader.h"

#include <map>

#include "tools/content/ContentError.h"
#include "tools/content/JsonRecord.h"

namespace versolark::content {
namespace {

const nlohmann::json& topArray(const nlohmann::json& doc, const std::filesystem::path& file)
{
    if (!doc.is_array()) throw ContentError(file.string() + ": expected a JSON array of objects");
    return doc;
}

std::map<std::string, std::string> readBiographies(const std::vector<std::filesystem::path>& files)
{
    std::map<std::string, std::string> biographies;
    for (const auto& file : files) {
        const auto doc = loadJsonFile(file);
        const auto& items = topArray(doc, file);
        for (std::size_t i = 0; i < items.size(); ++i) {
            JsonRecord r(items[i], file.string(), "author " + std::to_string(i + 1));
            biographies.emplace(r.text("name"), r.optionalText("desc"));
        }
    }
    return biographies;
}

}  // namespace

PoemCollection readChinesePoetry(const std::vector<std::filesystem::path>& poemFiles,
                                 const std::vector<std::filesystem::path>& authorFiles)
{
    const auto biographies = readBiographies(authorFiles);
    PoemCollection collection;
    std::map<std::string, int> authorIds;
    for (const auto& file : poemFiles) {
        const auto doc = loadJsonFile(file);
        const auto& items = topArray(doc, file);
        for (std::size_t i = 0; i < items.size(); ++i) {
            std::string label = "poem " + std::to_string(i + 1);
            if (items[i].is_object() && items[i].contains("title") && items[i]["title"].is_string())
                label += " (\"" + items[i]["title"].get<std::string>() + "\")";
            JsonRecord r(items[i], file.string(), label);
            Poem p;
            p.id = static_cast<int>(collection.poems.size()) + 1;
            p.title = r.text("title");
            const std::string author = r.text("author");
            auto [it, added] = authorIds.emplace(author, static_cast<int>(authorIds.size()) + 1);
            if (added) {
                auto bio = biographies.find(author);
                collection.authors.push_back(
                    {it->second, author, "", "", bio == biographies.end() ? std::string() : bio->second});
            }
            p.authorId = it->second;
            p.content = r.lines("paragraphs", "#");
            collection.poems.push_back(std::move(p));
        }
    }
    return collection;
}

}  // namespace versolark::content
