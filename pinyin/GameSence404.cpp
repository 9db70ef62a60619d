// Placeholder until the pinyin card lands.
#include "pinyin/GameSence404.h"

int GameSence404::typeId = 1;
int GameSence404::id = 1;
bool GameSence404::isAutoPlay = false;

lark::Scene* GameSence404::createScene(int typeId, int id, bool isAutoPlay)
{
    GameSence404::typeId = typeId;
    GameSence404::id = id;
    GameSence404::isAutoPlay = isAutoPlay;
    return sceneWithNewScreen();
}
