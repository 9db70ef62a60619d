// The classical poems of the primary-school textbooks, in the order a child
// meets them, and the texts written for them (translation, notes, the poets'
// lives). Read from the project's content/poems: canon.tsv and
// canon-texts.json (see the README there).
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace versolark::content {

struct CanonEntry {
    int grade = 0;
    std::string term;   // 上 (first semester) or 下
    int place = 0;      // in the semester
    std::string title;  // as the textbook gives it: "悯农（其二）", "绝句（两个黄鹂鸣翠柳）"
    std::string author;
    std::string collectionName;  // the name the collection gives the poem where it differs ("望庐山瀑布水")
    std::string firstLine;       // picks the poem among the poet's same-named ones; empty: none needed
    // From the title.
    std::string name;         // without its bracket: 悯农
    int part = 0;             // （其二） -> 2
    bool excerpt = false;     // （节选）
    std::string bracketLine;  // （两个黄鹂鸣翠柳）

    // "悯农（其二） (李绅, 1上)"
    std::string label() const;
};

// What we wrote for one canon poem: the text it was written for (one verse
// a line pair), a translation of each verse and notes ("词：解释。").
struct CanonTexts {
    std::string title, author;
    std::vector<std::string> text, translation, notes;
};

class ChildrensCanon {
public:
    // Throws ContentError naming the file and line of a malformed entry.
    static ChildrensCanon read(const std::filesystem::path& table, const std::optional<std::filesystem::path>& texts);
    static ChildrensCanon parse(std::string_view table, const std::string& source = "canon");
    void addTexts(std::vector<CanonTexts> texts, std::unordered_map<std::string, std::string> lives);

    const std::vector<CanonEntry>& entries() const { return entries_; }

    // The entries a poem of `author` titled `title` with the verses `content`
    // may be; `named` gets those whose name it carries whatever its part or
    // first line, for telling why an entry was not found.
    struct Match {
        std::size_t entry;
        bool exactTitle;  // the title is the textbook's, brackets and all
        int part;         // the poem's part in its series, 0 for none
    };
    std::vector<Match> match(const std::string& author, const std::string& title, const std::string& content,
                             std::vector<std::size_t>* named = nullptr) const;

    const CanonTexts* texts(std::size_t entry) const;
    // The life we wrote of a canon poet, or null.
    const std::string* life(const std::string& author) const;

private:
    std::vector<CanonEntry> entries_;
    std::unordered_multimap<std::string, std::size_t> byAuthor_;
    std::vector<std::optional<CanonTexts>> texts_;  // by entry
    std::unordered_map<std::string, std::string> lives_;
};

}  // namespace versolark::content
