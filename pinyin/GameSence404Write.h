// Handwriting practice of a pinyin item: placeholder until the practice
// screens land. An empty screen with the practice screen's arguments; its
// back action returns to the item's card with auto-play off.
#pragma once

#include "app/Sence.h"

class GameSence404Write : public Sence<GameSence404Write> {
public:
    static constexpr const char* kClassName = "GameSence404Write";
    static int typeId;
    static int id;

    static lark::Scene* createScene(int typeId, int id);

    void keyback() override;

private:
    friend class Sence<GameSence404Write>;
    GameSence404Write() : Sence({.interval = 2}) {}
};
