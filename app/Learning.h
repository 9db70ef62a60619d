// What the child did, as it happens: kept in the current child's records
// (LearnedRecords, dated with the engine's local date) and logged as a
// `learned` event {kind, id, ...}.
#pragma once

#include <string>

namespace learning {

// A poem's lasting name: title, author and first line, joined by tabs.
std::string poemKey(const std::string& title, const std::string& author, const std::string& firstLine);

// A poem of `module` played to its end, `seconds` long.
void heard(const std::string& module, const std::string& poemKey, int seconds);
void recited(const std::string& module, const std::string& poemKey);
// A character card written to its last stroke, with `helped` strokes drawn for the child.
void written(const std::string& module, int card, int stars, int helped);
// A pinyin item seen on its card, or its practice saved.
void pinyinSeen(const std::string& module, int type, int id);
void pinyinPractised(const std::string& module, int type, int id);

}  // namespace learning
