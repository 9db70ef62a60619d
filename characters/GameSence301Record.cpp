#include "characters/GameSence301Record.h"

#include "characters/GameSence301.h"

int GameSence301Record::fromId = 1;

lark::Scene* GameSence301Record::createScene(int fromId)
{
    GameSence301Record::fromId = fromId;
    return sceneWithNewScreen();
}

lark::Scene* GameSence301Record::cardScene() const
{
    return GameSence301::createScene(fromId, false);
}
