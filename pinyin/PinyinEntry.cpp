// The pinyin module's first screen, as the module selection opens it: the
// page browser at its first page; and a visit to one card from outside the
// module: the card, its practice and its records, the cards in the order
// of the types (finals, initials, whole syllables).
#include "app/ModuleRegistry.h"
#include "pinyin/Game404GateSence.h"
#include "pinyin/GameSence404.h"
#include "pinyin/GameSence404Record.h"
#include "pinyin/GameSence404Write.h"
#include "pinyin/PinyinType.h"

#include <cstdio>

namespace {

lark::Scene* openPinyin()
{
    return Game404GateSence::createScene(1);
}

lark::Scene* openCard(const std::string& item)
{
    int typeId = 1, id = 1;
    if (std::sscanf(item.c_str(), "%d-%d", &typeId, &id) != 2 || id < 1 || id > PinyinType::itemCountOf(typeId))
        typeId = id = 1;
    return GameSence404::createScene(typeId, id, false);
}

std::string cardAt(int position)
{
    for (int typeId = 1; typeId <= 3 && position >= 1; ++typeId) {
        const int count = PinyinType::itemCountOf(typeId);
        if (position <= count) return std::to_string(typeId) + "-" + std::to_string(position);
        position -= count;
    }
    return "";
}

constexpr std::string_view kCardScreens[] = {GameSence404::kClassName, GameSence404Write::kClassName,
                                             GameSence404Record::kClassName};

const module_registry::Registration registration{"pinyin", openPinyin};
const module_registry::ItemRegistration card{"pinyin", {openCard, kCardScreens, cardAt}};

}  // namespace
