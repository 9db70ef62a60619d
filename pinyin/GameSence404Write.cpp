/*
 * Keeps the practised type and item in statics and hands the same pair on to the card, opened with
 * auto-play off, and to the records screen.
 */
#include "pinyin/GameSence404Write.h"

#include "pinyin/GameSence404.h"
#include "pinyin/GameSence404Record.h"

int GameSence404Write::typeId = 1;
int GameSence404Write::id = 1;

lark::Scene* GameSence404Write::createScene(int typeId, int id)
{
    GameSence404Write::typeId = typeId;
    GameSence404Write::id = id;
    return sceneWithNewScreen();
}

lark::Scene* GameSence404Write::cardScene() const
{
    return GameSence404::createScene(typeId, id, false);
}

lark::Scene* GameSence404Write::recordsScene() const
{
    return GameSence404Record::createScene(typeId, id);
}
