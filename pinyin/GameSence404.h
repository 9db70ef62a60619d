// The card of one pinyin item: its picture and, by type, four tone pictures,
// a word picture and a description picture, each speaking its recording
// when touched. With auto-play on, a 1 s timer works through the type's
// play schedule, one recording after the other with the speaking element
// pulsing, and then turns the page to the next item. Buttons: previous and
// next item, play/pause, handwriting practice, saved drawings, back to the
// type's table. Recordings play on the music channel, so "is music playing"
// tells whether one is still running.
#pragma once

#include "app/Sence.h"
#include "engine/ui/Widget.h"
#include "pinyin/PinyinType.h"

#include <memory>
#include <optional>
#include <string>

class SqliteManager;

namespace lark {
class Sprite;
class Texture;
}  // namespace lark

class GameSence404 : public Sence<GameSence404> {
public:
    static constexpr const char* kClassName = "GameSence404";
    static int typeId;
    // The item, 1-based.
    static int id;
    // Survives page turns: next, previous and the end of the schedule keep it.
    static bool isAutoPlay;

    static lark::Scene* createScene(int typeId, int id, bool isAutoPlay);
    ~GameSence404() override;

    void playOne(const std::string& fileName);
    void cancelAutoPlay();
    void allStopScaleBigToSmallRepeat();
    void scaleOnce(lark::Node* node, float baseScale);
    void scaleBigToSmallRepeat(lark::Sprite* sprite);
    int getNextId() const;
    int getPrevId() const;
    void onButtonClicked(lark::Ref* sender, lark::ui::Widget::TouchEventType type);

    void keyback() override;
    // The play step.
    void update(float dt) override;
    bool onTouchBegan(lark::Touch* touch) override;

private:
    friend class Sence<GameSence404>;
    GameSence404();
    bool build() override;
    void ensureDrawingTable();
    void addTypeLabel();
    void addElements();
    void addButtons();
    void addImageButton(const std::string& image, float x, int tag);
    // The first speaking element under `point`.
    std::optional<CardElement> elementAt(lark::Vec2 point) const;
    void touchElement(CardElement element);
    void onPlayPause();
    void turnTo(int itemId, lark::Transition::Kind kind);
    void showPlayImage(bool play);

    lark::Texture* playImage = nullptr;
    lark::Texture* pauseImage = nullptr;
    lark::Sprite* backButton = nullptr;
    lark::Sprite* playButton = nullptr;
    lark::Sprite* nextButton = nullptr;
    lark::Sprite* prevButton = nullptr;
    std::unique_ptr<SqliteManager> sqliteManager;
    const PinyinType* type = nullptr;
    int itemCount = 0;
    int lastPlayStep = 0;
    // Item, tones 1 to 4, word, description; null where the type has none.
    lark::Sprite* elements[kCardElementCount] = {};
    int playStep = 1;
    bool isPausedMidway = false;
    bool isPlayOver = false;
};
