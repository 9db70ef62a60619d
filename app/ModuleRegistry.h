// The modules the app runs: the entries of the module table and, in a test
// build only, the extra ones a test adds; and how each one's first screen
// opens, which its own folder registers under its id. So app/ names no
// module, and the module selection lists whatever is registered.
//
// Registration happens while the program starts (a static Registration in
// the module's folder; the program links the whole app library so that
// none is left out) and is read only afterwards.
#pragma once

#include "app/ModuleTable.h"

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace lark {
class Scene;
}

namespace module_registry {

// Opens the module's first screen.
using Opener = lark::Scene* (*)();

// A module folder's registration of its opener under the table's id.
struct Registration {
    Registration(std::string_view id, Opener open);
};

// How a module opens one of its items for a visit from outside it: the
// item as the opener names it (a poem's id, a card's number, a pinyin
// card's "type-id"), the screens such a visit spans (leaving them ends the
// visit), and, for a module whose items stand in a fixed order, the item at
// a 1-based position ("" past the last).
struct ItemVisit {
    lark::Scene* (*open)(const std::string& item) = nullptr;
    std::span<const std::string_view> screens;
    std::string (*itemAt)(int position) = nullptr;
};
struct ItemRegistration {
    ItemRegistration(std::string_view id, ItemVisit visit);
};

// An entry that the table does not hold (a test build's module), with its
// opener; its card comes after the table's.
struct ExtraModule {
    ExtraModule(const ModuleEntry& entry, Opener open);
};

// The entries in card order.
std::vector<const ModuleEntry*> modules();
// The entry that "savedItemNo" names with `storedNumber`, or null.
const ModuleEntry* byStoredNumber(int storedNumber);
// How the module `id` opens; null when no folder registered it.
Opener openerOf(std::string_view id);
// How the module `id` opens an item; empty (no opener) when none registered.
ItemVisit itemVisitOf(std::string_view id);
// The drawing tables of all the modules (for the user records database).
std::vector<DrawingTable> drawingTables();
// The content databases of all the modules, in card order.
std::vector<std::string> contentDatabases();

}  // namespace module_registry
