// The pinyin card: placeholder until the pinyin card lands. It keeps the
// card's arguments and shows an empty screen, so that the pinyin practice
// and records screens have their way back.
#pragma once

#include "app/Sence.h"

class GameSence404 : public Sence<GameSence404> {
public:
    static constexpr const char* kClassName = "GameSence404";
    static int typeId;
    static int id;
    static bool isAutoPlay;

    static lark::Scene* createScene(int typeId, int id, bool isAutoPlay);

private:
    friend class Sence<GameSence404>;
    GameSence404() : Sence({.interval = 1}) {}
};
