// Handwriting practice of a character: the shared practice screen with the
// character module's data; back returns to the character's card, a save
// leads to the character drawing records.
#pragma once

#include "app/Sence.h"
#include "characters/CharacterHandwriting.h"
#include "handwriting/HandwritingWriteSence.h"

class GameSence301Write : public Sence<GameSence301Write, HandwritingWriteSence> {
public:
    static constexpr const char* kClassName = "GameSence301Write";
    // The character practised.
    static int id;

    static lark::Scene* createScene(int id);

private:
    friend class Sence<GameSence301Write, HandwritingWriteSence>;
    GameSence301Write() : Sence(kCharacterHandwriting) {}
    HandwritingItem item() const override { return {0, id}; }
    lark::Scene* cardScene() const override;
    lark::Scene* recordsScene() const override;
};
