// The character card: number, picture, the endless animation of the
// character, pinyin, radical, stroke count and example words. The first
// timer tick speaks the recording, a touch on the picture, the animation or
// the pinyin bumps it and speaks again; arrows turn to the previous or next
// character (wrapping), two buttons open practice and the drawing records.
#pragma once

#include "app/Sence.h"
#include "engine/ui/Widget.h"

#include <memory>
#include <string>

class SqliteManager;

namespace lark {
class Label;
class Sprite;
}  // namespace lark

class GameSence301 : public Sence<GameSence301> {
public:
    static constexpr const char* kClassName = "GameSence301";
    static constexpr int kPracticeTag = 1, kRecordsTag = 2;
    static int id;
    // Auto-advance to the next card when the recording has ended.
    static bool isAutoPlay;

    static lark::Scene* createScene(int id, bool isAutoPlay);
    ~GameSence301() override;

    void playWord();
    static int getNextId();
    static int getPrevId();
    void scaleOnce(lark::Node* node, float baseScale);
    void onButtonClicked(lark::Ref* sender, lark::ui::Widget::TouchEventType type);
    bool onTouchBegan(lark::Touch* touch) override;
    void keyback() override;
    void update(float dt) override;

private:
    friend class Sence<GameSence301>;
    GameSence301();
    bool build() override;
    void ensureRecordTable();
    void addTexts();
    lark::Label* addTtfLabel(const std::string& text, float size, float x, float y, lark::Color3B color,
                             bool leftAnchored);
    void addImageButton(const char* image, float x, int tag);
    void turnTo(int nextId, lark::Transition::Kind kind);

    int ticks = 0;
    lark::Sprite* backButton = nullptr;
    lark::Sprite* prevButton = nullptr;
    lark::Sprite* nextButton = nullptr;
    lark::Sprite* picture = nullptr;
    lark::Sprite* animation = nullptr;
    lark::Label* pinyin = nullptr;
    std::unique_ptr<SqliteManager> dbManager;
};
