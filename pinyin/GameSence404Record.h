// The pinyin drawing records: the shared records screen (in characters/)
// listing the table of pinyin drawings; back returns to the pinyin card it
// was opened for.
#pragma once

#include "app/Sence.h"
#include "handwriting/HandwritingRecordSence.h"
#include "pinyin/PinyinHandwriting.h"

class GameSence404Record : public Sence<GameSence404Record, HandwritingRecordSence> {
public:
    static constexpr const char* kClassName = "GameSence404Record";
    // The pinyin type and item whose card the back action opens.
    static int typeId;
    static int fromId;

    static lark::Scene* createScene(int typeId, int fromId);

private:
    friend class Sence<GameSence404Record, HandwritingRecordSence>;
    GameSence404Record() : Sence(kPinyinHandwriting) {}
    lark::Scene* cardScene() const override;
};
