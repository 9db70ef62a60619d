// The app's modules, one entry each, in the order their cards stand on the
// module selection. Data only: the module selection, the loading screen,
// the asset generator's menu art, the data-folder checks and the monkey
// read it, and each module's folder registers how its first screen opens
// under the entry's id (app/ModuleRegistry.h).
//
// A module's stored number is what "savedItemNo" keeps for it: fixed for
// good and independent of where its card stands. A new module takes the
// next free number wherever its card is shown.
#pragma once

#include "data/DrawingTable.h"

#include <array>
#include <span>
#include <string_view>

struct ModuleEntry {
    std::string_view id;                                 // the module's name for code and scripts
    int storedNumber;                                    // as "savedItemNo" stores it
    std::string_view cardImage;                          // its card on the module selection
    std::string_view titleKey;                           // the card's title among the text resources
    std::span<const std::string_view> contentDatabases;  // put in the writable folder at start
    DrawingTable drawings;                               // its drawings in the user records (name "" for none)
};

namespace module_table {

inline constexpr std::string_view kSongDatabases[] = {"gushigequ.db"};
inline constexpr std::string_view kRecitedDatabases[] = {"gushici.db"};

inline constexpr std::array kEntries = {
    ModuleEntry{"today", 5, "gate5.png", "module_today", {}, {}},
    ModuleEntry{"songs", 1, "gate1.png", "module_songs", kSongDatabases, {}},
    ModuleEntry{"recite", 2, "gate2.png", "module_recite", kRecitedDatabases, {}},
    ModuleEntry{"pinyin", 3, "gate3.png", "module_pinyin", {}, {"t_font_game404", true, false}},
    ModuleEntry{"characters", 4, "gate4.png", "module_characters", {}, {"t_font_game301", false, true}},
};

// The entry of `id`; a name that is not in the table does not compile
// where the call is a constant expression.
constexpr const ModuleEntry& entry(std::string_view id)
{
    for (const ModuleEntry& e : kEntries)
        if (e.id == id) return e;
    throw "no module of that id";
}

}  // namespace module_table
