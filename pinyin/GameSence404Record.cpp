/*
 * Opens the records for a given card and, on the way back, rebuilds that card from the stored type
 * and item with auto-play off.
 */
#include "pinyin/GameSence404Record.h"

#include "pinyin/GameSence404.h"

int GameSence404Record::typeId = 1;
int GameSence404Record::fromId = 1;

lark::Scene* GameSence404Record::createScene(int typeId, int fromId)
{
    GameSence404Record::typeId = typeId;
    GameSence404Record::fromId = fromId;
    return sceneWithNewScreen();
}

lark::Scene* GameSence404Record::cardScene() const
{
    return GameSence404::createScene(typeId, fromId, false);
}
