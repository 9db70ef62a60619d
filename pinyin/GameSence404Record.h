// The saved pinyin drawings: placeholder until the practice screens land.
// An empty screen with the records screen's arguments; its back action
// returns to the card it came from with auto-play off.
#pragma once

#include "app/Sence.h"

class GameSence404Record : public Sence<GameSence404Record> {
public:
    static constexpr const char* kClassName = "GameSence404Record";
    static int typeId;
    static int fromId;

    static lark::Scene* createScene(int typeId, int fromId);

    void keyback() override;

private:
    friend class Sence<GameSence404Record>;
    GameSence404Record() : Sence({.interval = 2}) {}
};
