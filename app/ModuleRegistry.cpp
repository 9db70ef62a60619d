/*
 * Gathers what module folders register during static initialisation and answers lookups by id or
 * stored number. Registrations fill one shared table; modules() joins the fixed entries with the
 * extras, and the other list functions walk that result, so they follow card order too. Openers
 * and item visits are found by id alone.
 */
#include "app/ModuleRegistry.h"

#include <map>
#include <string>

namespace module_registry {
namespace {

struct Registered {
    std::vector<const ModuleEntry*> extras;
    std::map<std::string, Opener, std::less<>> openers;
    std::map<std::string, ItemVisit, std::less<>> visits;
};

// Filled while the program starts, before main; read only afterwards.
Registered& registered()
{
    // Built on the first call, so a static Registration in another source file can use it whatever
    // order the files' statics are set up in.
    static Registered table;
    return table;
}

}  // namespace

Registration::Registration(std::string_view id, Opener open)
{
    // emplace keeps the first opener: a second registration under the same id changes nothing.
    registered().openers.emplace(std::string(id), open);
}

ItemRegistration::ItemRegistration(std::string_view id, ItemVisit visit)
{
    registered().visits.emplace(std::string(id), visit);
}

ExtraModule::ExtraModule(const ModuleEntry& entry, Opener open)
{
    // Only the address is kept, so the entry must live as long as the lookups do.
    registered().extras.push_back(&entry);
    registered().openers.emplace(std::string(entry.id), open);
}

std::vector<const ModuleEntry*> modules()
{
    std::vector<const ModuleEntry*> all;
    for (const ModuleEntry& entry : module_table::kEntries) all.push_back(&entry);
    for (const ModuleEntry* entry : registered().extras) all.push_back(entry);
    return all;
}

const ModuleEntry* byStoredNumber(int storedNumber)
{
    // The list is a temporary, but the pointer returned leads to the entry itself, not into the
    // list.
    for (const ModuleEntry* entry : modules())
        if (entry->storedNumber == storedNumber) return entry;
    return nullptr;
}

Opener openerOf(std::string_view id)
{
    const auto found = registered().openers.find(id);
    return found == registered().openers.end() ? nullptr : found->second;
}

ItemVisit itemVisitOf(std::string_view id)
{
    const auto found = registered().visits.find(id);
    return found == registered().visits.end() ? ItemVisit{} : found->second;
}

std::vector<DrawingTable> drawingTables()
{
    std::vector<DrawingTable> tables;
    for (const ModuleEntry* entry : modules())
        if (!entry->drawings.name.empty()) tables.push_back(entry->drawings);
    return tables;
}

std::vector<std::string> contentDatabases()
{
    std::vector<std::string> names;
    for (const ModuleEntry* entry : modules())
        for (std::string_view name : entry->contentDatabases) names.emplace_back(name);
    return names;
}

}  // namespace module_registry
