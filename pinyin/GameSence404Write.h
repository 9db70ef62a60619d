// Handwriting practice of a pinyin item: the shared practice screen (in
// characters/) with the pinyin module's data; back returns to the item's
// pinyin card, a save leads to the pinyin drawing records.
#pragma once

#include "app/Sence.h"
#include "handwriting/HandwritingWriteSence.h"
#include "pinyin/PinyinHandwriting.h"

class GameSence404Write : public Sence<GameSence404Write, HandwritingWriteSence> {
public:
    static constexpr const char* kClassName = "GameSence404Write";
    // The pinyin type (1 finals, 2 initials, 3 whole syllables) and the item.
    static int typeId;
    static int id;

    static lark::Scene* createScene(int typeId, int id);

private:
    friend class Sence<GameSence404Write, HandwritingWriteSence>;
    GameSence404Write() : Sence(kPinyinHandwriting) {}
    HandwritingItem item() const override { return {typeId, id}; }
    lark::Scene* cardScene() const override;
    lark::Scene* recordsScene() const override;
};
