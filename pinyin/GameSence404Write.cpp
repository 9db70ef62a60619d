#include "pinyin/GameSence404Write.h"

#include "pinyin/GameSence404.h"

int GameSence404Write::typeId = 1;
int GameSence404Write::id = 1;

lark::Scene* GameSence404Write::createScene(int typeId, int id)
{
    GameSence404Write::typeId = typeId;
    GameSence404Write::id = id;
    return sceneWithNewScreen();
}

void GameSence404Write::keyback()
{
    playButtonSound();
    replaceScene(lark::Transition::Kind::FadeDownTiles, GameSence404::createScene(typeId, id, false));
}
