/*
 * Turns each thing the child did into a record and a log event. The public functions differ only
 * in the fields they fill; all of them end in keep, which adds the date, stores the record and
 * then writes the event.
 */
#include "app/Learning.h"

#include "data/LearnedRecords.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"

#include <vector>

namespace learning {
namespace {

// `extra` holds the fields that only some kinds log; they follow the three common ones.
void keep(LearnedRecords::Happening happening, std::vector<lark::EventLog::Field> extra)
{
    lark::Engine& engine = lark::Engine::current();
    happening.date = engine.localDate();
    LearnedRecords().record(happening);
    std::vector<lark::EventLog::Field> fields{
        {"kind", happening.kind}, {"id", happening.item}, {"module", happening.module}};
    for (auto& field : extra) fields.push_back(std::move(field));
    engine.log().write("learned", std::move(fields));
}

std::string pinyinItem(int type, int id)
{
    // Type 2 with id 7 gives "2-7"; the dash keeps 1 and 12 apart from 11 and 2.
    return std::to_string(type) + "-" + std::to_string(id);
}

}  // namespace

std::string poemKey(const std::string& title, const std::string& author, const std::string& firstLine)
{
    // A changed title, author or first line makes a new key, which no longer matches records kept
    // under the old one.
    return title + "\t" + author + "\t" + firstLine;
}

void heard(const std::string& module, const std::string& poemKey, int seconds)
{
    keep({.kind = "heard", .module = module, .item = poemKey, .seconds = seconds}, {{"seconds", seconds}});
}

void recited(const std::string& module, const std::string& poemKey)
{
    keep({.kind = "recited", .module = module, .item = poemKey}, {});
}

void written(const std::string& module, int card, int stars, int helped)
{
    keep({.kind = "written", .module = module, .item = std::to_string(card), .stars = stars, .helped = helped},
         {{"stars", stars}, {"helped", helped}});
}

void pinyinSeen(const std::string& module, int type, int id)
{
    keep({.kind = "pinyin", .module = module, .item = pinyinItem(type, id)}, {{"seen", true}});
}

void pinyinPractised(const std::string& module, int type, int id)
{
    // The suffix keeps practice apart from seeing, as both share the kind and the item name.
    keep({.kind = "pinyin", .module = module + "_write", .item = pinyinItem(type, id)}, {{"saved", true}});
}

}  // namespace learning
