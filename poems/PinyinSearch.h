// Search boxes that hold pinyin: "libai", "li bai", "jingyesi" (whole
// syllables without tones, the last one possibly begun: "lib"), or their
// initials, "lb", "jys", or both, "jingys", matched against the pinyin of
// the author, the title or a line, within one phrase of it (no punctuation
// in between); or pinyin among Han characters, "静yesi", "李bai", matched
// against the characters and the syllable over each. A
// box holding pinyin matches a poem whose pinyin holds it or whose text holds
// it as typed (as the list query's LIKE would); the other boxes match their
// text as the list query does, and the list keeps its order.
//
// Over the pinyin search tables the importer builds (data/PinyinSearchIndex.h)
// when the database's search indexes agree with its tables; otherwise over
// the pinyin columns of the poems the plain query finds, read a stretch at a
// time. Both give the same list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "poems/PoemModuleDescriptor.h"
#include "poems/PoemSettings.h"

class ResourcesDbSqliteManager;

namespace pinyin_search {

// Whether a search text is pinyin: ASCII letters, blanks and apostrophes,
// at least one letter.
bool isPinyin(const std::string& text);

// Whether a search text mixes Han characters and pinyin ("静yesi", "李bai"):
// only those and ASCII letters, blanks and apostrophes, at least one of each.
bool isMixed(const std::string& text);

// Whether a search text is read as pinyin, alone or mixed.
bool readsPinyin(const std::string& text);

// One way to read a pinyin text: toneless syllables, each whole or only
// begun (any syllable starting with it; an initial is a begun letter).
struct Unit {
    std::string text;
    bool begun = false;
    bool han = false;  // a Han character of a mixed text, matched as it is
};
struct Reading {
    std::vector<Unit> units;
};

// Every reading of a pinyin text: its cuts into whole syllables; if there
// is none, those whose last syllable is only begun; if none either, its
// letters as initials; else whole syllables where they begin, longest
// first, and the letters between them as initials ("jingys"). None for a
// letter no syllable starts with. In a mixed text each Han character is a
// unit of its own and each run of letters between them is read so.
std::vector<Reading> readings(const std::string& text);

// Whether a stored pinyin text (tone marks, verses joined by "#") holds
// one of the readings within one of its phrases.
bool holds(const std::string& pinyin, const std::vector<Reading>& readings);

// Whether a text and its stored pinyin, aligned per Han character, hold
// one of the readings of a mixed text in consecutive characters of a line.
bool holdsMixed(const std::string& text, const std::string& pinyin, const std::vector<Reading>& readings);

// Whether the open database has pinyin search tables that agree with its
// poems: the search indexes agree and the tables are the importer's own.
bool tablesAgree(ResourcesDbSqliteManager& db);

// The poem ids of the list for a search in which at least one box holds
// pinyin, in the list query's order; none for a search without pinyin.
// `db` is open on the module's database.
std::optional<std::vector<long long>> listIds(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                              const PoemSearch& search);

// The same list without the pinyin search tables: the poems the list query
// finds for the other boxes, their texts and pinyin read a stretch at a time.
std::vector<long long> unindexedListIds(ResourcesDbSqliteManager& db, const PoemModuleDescriptor& module,
                                        const PoemSearch& search);

}  // namespace pinyin_search
