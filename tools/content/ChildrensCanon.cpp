/*
 * Turns the tab-separated canon table into entries and finds which of them a collection poem may
 * be. parse checks each row, splits the bracket off its title and files the entry's index under
 * its author; read does this for a file on disk and then attaches the written texts through
 * addTexts. That index links entries_, byAuthor_ and texts_, so entries must not be reordered or
 * removed after parsing. match narrows by author, then name, then part or opening line, and the
 * indexes it returns are what texts takes.
 */
#include "tools/content/ChildrensCanon.h"

#include <sstream>

#include "tools/content/ContentError.h"
#include "tools/content/JsonRecord.h"
#include "tools/content/PoemTitle.h"
#include "tools/content/SourceFile.h"

namespace versolark::content {
namespace {

constexpr std::size_t kColumns = 7;

// Splits at every tab, so n tabs give n + 1 fields and an empty field keeps its place. A field
// that is just "-" becomes empty.
std::vector<std::string> fields(const std::string& line)
{
    std::vector<std::string> out;
    std::size_t start = 0;
    for (std::size_t tab; (tab = line.find('\t', start)) != std::string::npos; start = tab + 1)
        out.push_back(line.substr(start, tab - start));
    out.push_back(line.substr(start));
    for (auto& f : out)
        if (f == "-") f.clear();
    return out;
}

// Gives 0 for anything but one to three digits, and parse refuses 0 as malformed. The length limit
// also keeps std::stoi from overflowing: "12" gives 12, "1000" and "-1" give 0.
int number(const std::string& text)
{
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return 0;
    return std::stoi(text);
}

// "绝句（两个黄鹂鸣翠柳）" -> name 绝句 and what the bracket says.
void readTitle(CanonEntry& entry)
{
    entry.name = entry.title;
    const std::size_t open = entry.title.find("（");
    if (open == std::string::npos || !entry.title.ends_with("）")) return;
    entry.name = entry.title.substr(0, open);
    // Positions and sizes are bytes. In UTF-8, 悯农（其二） is 18 bytes with the bracket opening at 6,
    // so the inner text starts at 9 and is 18 - 6 - 3 - 3 = 6 bytes long: 其二.
    const std::string inner =
        entry.title.substr(open + std::string_view("（").size(),
                           entry.title.size() - open - std::string_view("（").size() - std::string_view("）").size());
    // At most one of excerpt, part and bracketLine gets set. splitPart is given x in place of the
    // real title; what is neither 节选 nor a part is kept as an opening line for match to test.
    if (inner == "节选")
        entry.excerpt = true;
    else if (const TitlePart part = splitPart("x（" + inner + "）"); part.part > 0)
        entry.part = part.part;
    else
        entry.bracketLine = inner;
}

bool startsWithLine(const std::string& content, const std::string& line)
{
    return hanCharacters(content).starts_with(hanCharacters(line));
}

}  // namespace

std::string CanonEntry::label() const
{
    return title + " (" + author + ", " + std::to_string(grade) + term + ")";
}

ChildrensCanon ChildrensCanon::parse(std::string_view table, const std::string& source)
{
    ChildrensCanon canon;
    std::istringstream in{std::string(table)};
    std::string line;
    // Blank and # lines are counted too, so an error names the line as an editor shows it.
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        if (line.empty() || line.starts_with("#")) continue;
        const auto f = fields(line);
        CanonEntry entry;
        if (f.size() == kColumns) {
            entry.grade = number(f[0]);
            entry.term = f[1];
            entry.place = number(f[2]);
            entry.title = f[3];
            entry.author = f[4];
            entry.collectionName = f[5];
            entry.firstLine = f[6];
        }
        // Collection name and first line may be empty; the rest is required. A row with the wrong
        // number of fields was not read at all and is refused here as well.
        if (f.size() != kColumns || entry.grade == 0 || entry.place == 0 ||
            (entry.term != "上" && entry.term != "下") || entry.title.empty() || entry.author.empty())
            throw ContentError(source + ": line " + std::to_string(lineNumber) +
                               ": expected grade, 上 or 下, place, title, author, collection name, first line "
                               "(tab-separated, - for none)");
        readTitle(entry);
        // The size is the index the entry is about to get, so this must come before push_back, and
        // before the move empties the author.
        canon.byAuthor_.emplace(entry.author, canon.entries_.size());
        canon.entries_.push_back(std::move(entry));
    }
    // One empty slot per entry, so texts_ can be indexed like entries_ even when no texts are
    // read.
    canon.texts_.resize(canon.entries_.size());
    return canon;
}

ChildrensCanon ChildrensCanon::read(const std::filesystem::path& table,
                                    const std::optional<std::filesystem::path>& textsFile)
{
    ChildrensCanon canon = parse(readSourceFile(table), table.string());
    if (!textsFile) return canon;
    const nlohmann::json doc = loadJsonFile(*textsFile);
    std::vector<CanonTexts> texts;
    std::unordered_map<std::string, std::string> lives;
    if (!doc.is_object()) throw ContentError(textsFile->string() + ": expected an object with poems and authors");
    // A key that is missing or holds no array counts as an empty list, not as an error.
    const auto list = [&](const char* key) {
        const auto it = doc.find(key);
        return it != doc.end() && it->is_array() ? *it : nlohmann::json::array();
    };
    const nlohmann::json poems = list("poems"), authors = list("authors");
    for (std::size_t i = 0; i < poems.size(); ++i) {
        const JsonRecord r(poems[i], textsFile->string(), "poem " + std::to_string(i + 1));
        const auto array = [&](const char* key) {
            std::vector<std::string> out;
            const nlohmann::json& items = poems[i].at(key);
            if (!items.is_array()) r.fail(std::string("field \"") + key + "\" must be an array of strings");
            for (const auto& item : items) {
                if (!item.is_string()) r.fail(std::string("field \"") + key + "\" must be an array of strings");
                out.push_back(item.get<std::string>());
            }
            return out;
        };
        // Must run before array is called, whose at() would otherwise throw the JSON library's
        // exception in place of a ContentError naming the poem.
        for (const char* key : {"text", "translation", "notes"})
            if (!r.has(key)) r.fail(std::string("missing field \"") + key + "\"");
        texts.push_back({r.text("title"), r.text("author"), array("text"), array("translation"), array("notes")});
    }
    for (std::size_t i = 0; i < authors.size(); ++i) {
        const JsonRecord r(authors[i], textsFile->string(), "author " + std::to_string(i + 1));
        lives[r.text("name")] = r.text("life");
    }
    canon.addTexts(std::move(texts), std::move(lives));
    return canon;
}

void ChildrensCanon::addTexts(std::vector<CanonTexts> texts, std::unordered_map<std::string, std::string> lives)
{
    // A text needs the entry's author and full title, bracket included, so one titled 悯农 does not
    // reach 悯农（其二）. A text that fits no entry is dropped silently.
    for (CanonTexts& t : texts)
        for (std::size_t e = 0; e < entries_.size(); ++e)
            if (entries_[e].title == t.title && entries_[e].author == t.author) texts_[e] = std::move(t);
    // Replaces the lives of any earlier call, so pointers handed out by life do not outlast it.
    lives_ = std::move(lives);
}

std::vector<ChildrensCanon::Match> ChildrensCanon::match(const std::string& author, const std::string& title,
                                                         const std::string& content,
                                                         std::vector<std::size_t>* named) const
{
    std::vector<Match> found;
    const auto [first, last] = byAuthor_.equal_range(author);
    if (first == last) return found;
    const TitlePart part = splitPart(title);
    // The part is taken off before names are compared. A tail after the dot is cut only if the
    // verses open with it; otherwise it stays in the name.
    std::string name = poemName(part.series);
    // "出塞·秦时明月汉时关": the primers tell same-titled poems apart by their first line.
    if (const std::size_t dot = name.rfind("·");
        dot != std::string::npos && startsWithLine(content, name.substr(dot + std::string_view("·").size())))
        name.resize(dot);
    for (auto it = first; it != last; ++it) {
        const CanonEntry& entry = entries_[it->second];
        if (name != entry.name && name != entry.collectionName) continue;
        // Recorded before the part and line checks, so named also holds the near misses. It is
        // only appended to, and stays untouched for an unknown author.
        if (named) named->push_back(it->second);
        // A first line picks the poem whatever the collection numbers its part.
        if (entry.part > 0 && entry.firstLine.empty() && part.part != entry.part) continue;
        // For 绝句（两个黄鹂鸣翠柳） only a 绝句 opening with that line passes.
        if (!entry.bracketLine.empty() && !startsWithLine(content, entry.bracketLine)) continue;
        if (!entry.firstLine.empty() && !startsWithLine(content, entry.firstLine)) continue;
        found.push_back({it->second, title == entry.title, part.part});
    }
    return found;
}

const CanonTexts* ChildrensCanon::texts(std::size_t entry) const
{
    // Null both for an index out of range and for an entry without texts. The pointer leads into
    // this object and must not outlive it.
    return entry < texts_.size() && texts_[entry] ? &*texts_[entry] : nullptr;
}

const std::string* ChildrensCanon::life(const std::string& author) const
{
    const auto it = lives_.find(author);
    return it == lives_.end() ? nullptr : &it->second;
}

}  // namespace versolark::content
