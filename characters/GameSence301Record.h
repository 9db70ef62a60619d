// The character drawing records: the shared records screen listing the
// table of character drawings; a drawing whose character was finished
// shows its stars on its tile. Back returns to the card it was opened for.
#pragma once

#include "app/Sence.h"
#include "characters/CharacterHandwriting.h"
#include "handwriting/HandwritingRecordSence.h"

#include <cstdint>
#include <map>

class GameSence301Record : public Sence<GameSence301Record, HandwritingRecordSence> {
public:
    static constexpr const char* kClassName = "GameSence301Record";
    // The character whose card the back action opens.
    static int fromId;

    static lark::Scene* createScene(int fromId);

private:
    friend class Sence<GameSence301Record, HandwritingRecordSence>;
    GameSence301Record() : Sence(kCharacterHandwriting) {}
    lark::Scene* cardScene() const override;
    void onTileShown(RecordTile* tile) override;
    // 0 for none; looked up once per record while the screen lives.
    int starsOf(std::int64_t recordId);

    std::map<std::int64_t, int> starsById;
};
