/*
 * Turns the authors and poems JSON files into checked Author and Poem values, stopping at the
 * first record that breaks a rule. readAuthors runs first, and its result gives readCollection the
 * map from name to id that links poems to authors. Each record is wrapped in a JsonRecord with the
 * file name and a label, so that a failed check can say where it happened. Rules within one poem
 * are checked in readPoem, and rules across poems, such as unique ids, in the loop of
 * readCollection.
 */
#include "tools/content/SourceReader.h"

#include <algorithm>
#include <map>
#include <set>

#include "tools/content/ContentError.h"
#include "tools/content/JsonRecord.h"

namespace versolark::content {
namespace {

// The result refers into doc, so the caller must keep doc alive while using it.
const nlohmann::json& arrayField(const nlohmann::json& doc, const char* key, const std::filesystem::path& file)
{
    if (!doc.is_object() || !doc.contains(key) || !doc[key].is_array())
        throw ContentError(file.string() + ": expected an object with an array \"" + key + "\"");
    return doc[key];
}

// Counts from 1: index 0 with id 7 gives "poem 1 (id 7)". The id is added only when it is an
// integer, as the label is made before the record has been checked.
std::string recordLabel(const char* kind, std::size_t index, const nlohmann::json& item)
{
    std::string label = std::string(kind) + " " + std::to_string(index + 1);
    if (item.is_object() && item.contains("id") && item["id"].is_number_integer())
        label += " (id " + std::to_string(item["id"].get<int>()) + ")";
    return label;
}

Poem readPoem(const JsonRecord& r, const std::map<std::string, int>& authorIds)
{
    Poem p;
    p.id = r.integer("id");
    if (p.id <= 0) r.fail("\"id\" must be positive");
    p.title = r.text("title");
    if (p.title.empty()) r.fail("\"title\" is empty");
    p.titlePinyin = r.text("title_py");
    std::string author = r.text("author");
    auto it = authorIds.find(author);
    if (it == authorIds.end()) r.fail("unknown author \"" + author + "\"");
    // Relies on r.fail not returning, as "it" would be the end iterator for an unknown author.
    p.authorId = it->second;
    p.content = r.lines("text", "#");
    if (p.content.empty()) r.fail("\"text\" is empty");
    p.contentPinyin = r.lines("text_py", "#");
    // With equal counts, verse n of the pinyin belongs to verse n of the text.
    if (r.lineCount("text") != r.lineCount("text_py")) r.fail("\"text\" and \"text_py\" have different verse counts");
    p.translation = r.text("translation");
    p.notes = r.text("notes");
    p.appreciation = r.text("appreciation");
    p.fileName = r.text("recording");
    if (!p.fileName.empty() && !isSafeRecordingName(p.fileName)) r.fail("\"recording\" may hold only a-z, 0-9 and '_'");
    return p;
}

}  // namespace

bool isSafeRecordingName(const std::string& name)
{
    return !name.empty() && std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
    });
}

std::vector<Author> readAuthors(const std::filesystem::path& file)
{
    const auto doc = loadJsonFile(file);
    const auto& items = arrayField(doc, "authors", file);
    std::vector<Author> authors;
    std::set<int> ids;
    std::set<std::string> names;
    for (std::size_t i = 0; i < items.size(); ++i) {
        JsonRecord r(items[i], file.string(), recordLabel("author", i, items[i]));
        Author a{r.integer("id"), r.text("name"), r.text("name_py"), r.optionalText("dynasty"), r.text("biography")};
        if (a.id <= 0) r.fail("\"id\" must be positive");
        if (!ids.insert(a.id).second) r.fail("duplicate id");
        // Poems refer to authors by name, so two authors of one name could not be told apart.
        if (!names.insert(a.name).second) r.fail("duplicate name \"" + a.name + "\"");
        authors.push_back(std::move(a));
    }
    return authors;
}

PoemCollection readCollection(const std::vector<Author>& authors, const std::filesystem::path& poemsFile)
{
    std::map<std::string, int> authorIds;
    for (const auto& a : authors) authorIds.emplace(a.name, a.id);

    const auto doc = loadJsonFile(poemsFile);
    const auto& items = arrayField(doc, "poems", poemsFile);
    PoemCollection collection;
    std::set<int> ids, usedAuthors;
    std::set<std::string> recordings;
    for (std::size_t i = 0; i < items.size(); ++i) {
        JsonRecord r(items[i], poemsFile.string(), recordLabel("poem", i, items[i]));
        Poem p = readPoem(r, authorIds);
        if (!ids.insert(p.id).second) r.fail("duplicate id");
        // An empty name means no recording, so it may occur many times; a real one belongs to one
        // poem.
        if (!p.fileName.empty() && !recordings.insert(p.fileName).second)
            r.fail("duplicate recording \"" + p.fileName + "\"");
        usedAuthors.insert(p.authorId);
        collection.poems.push_back(std::move(p));
    }
    // Authors without a poem in this file are left out.
    for (const auto& a : authors)
        if (usedAuthors.count(a.id)) collection.authors.push_back(a);
    std::sort(collection.authors.begin(), collection.authors.end(),
              [](const Author& x, const Author& y) { return x.id < y.id; });
    return collection;
}

}  // namespace versolark::content
