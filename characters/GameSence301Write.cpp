/*
 * Keeps the practised character's number in a static and builds the two exits from it: the card,
 * with auto-play off, and the drawing records.
 */
#include "characters/GameSence301Write.h"

#include "characters/GameSence301.h"
#include "characters/GameSence301Record.h"

int GameSence301Write::id = 1;

lark::Scene* GameSence301Write::createScene(int id)
{
    GameSence301Write::id = id;
    return sceneWithNewScreen();
}

lark::Scene* GameSence301Write::cardScene() const
{
    return GameSence301::createScene(id, false);
}

lark::Scene* GameSence301Write::recordsScene() const
{
    return GameSence301Record::createScene(id);
}
