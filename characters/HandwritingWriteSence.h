// Handwriting practice, shared by the character and the pinyin module: a
// model on the left, a writing area on the right where finger moves paint
// brush dots into a window-sized canvas, a clear and a save button. Saving
// writes the canvas as "image_<seconds>_<1..100>.png" in the writable
// directory (never over an existing file; encoded and written by the
// canvas off the main thread); once the file is there the picture of the
// strokes jumps and shrinks away, the drawing is recorded in the user
// records database and the drawing records open. A screen saves at most
// once. Where the module checks strokes, a StrokeCoach judges each stroke
// (touch down to up) and a drawing saved with the character finished keeps
// its stars (DrawingStars).
//
// Everything in which the modules differ comes from a HandwritingModule;
// the module's screen class adds its arguments and where it leads
// (GameSence301Write, GameSence404Write). Depends on the screen pattern,
// the engine's render target and the user records database.
#pragma once

#include "app/SenceBase.h"
#include "characters/HandwritingModule.h"
#include "engine/ui/Widget.h"

#include <memory>
#include <string>
#include <vector>

class SqliteManager;
class StrokeCoach;

namespace lark {
class Sprite;
namespace ui {
class Button;
class RenderTarget;
}  // namespace ui
}  // namespace lark

class HandwritingWriteSence : public SenceBase {
public:
    static constexpr int kClearTag = 1, kSaveTag = 2;

    ~HandwritingWriteSence() override;

    void keyback() override;
    bool onTouchBegan(lark::Touch* touch) override;
    void onTouchEnded(lark::Touch* touch) override;
    void onTouchCancelled(lark::Touch* touch) override;
    // The brush: only the first touch of each move event paints.
    void onTouchesMoved(const std::vector<lark::Touch*>& touches);
    void touchEvent(lark::Ref* sender, lark::ui::Widget::TouchEventType type);
    void clearImage();
    void saveImage();
    void writeImageRunAction(lark::Node* sprite);
    void writeImageRunActionCallback(lark::Node* node);
    std::string genRecordNameStr() const;

protected:
    explicit HandwritingWriteSence(const HandwritingModule& module);
    // The item practised, from the screen's arguments.
    virtual HandwritingItem item() const = 0;
    // The card the back action returns to, and the records shown after a save.
    virtual lark::Scene* cardScene() const = 0;
    virtual lark::Scene* recordsScene() const = 0;

private:
    bool build() override;
    void addModel();
    lark::ui::Button* addButton(const HandwritingModule::Placed& placed, int tag);
    void addCanvas();
    // Brush dots into `target`, whose bottom left lies at `origin` in the window.
    void paintBetween(lark::ui::RenderTarget* target, lark::Vec2 origin, lark::Vec2 current, lark::Vec2 previous);
    void setButtonsEnabled(bool enabled);
    // "image_<seconds>_<r>.png" with r from 1 to 100, free in the writable directory.
    std::string freeDrawingName(int seconds) const;
    void onDrawingSaved(lark::ui::RenderTarget* target, const std::string& fullPath);
    void onDrawingNotSaved();
    void recordDrawing();

    const HandwritingModule& module;
    lark::Sprite* backButton = nullptr;
    lark::ui::Button* clearButton = nullptr;
    lark::ui::Button* saveButton = nullptr;
    bool drawingAllowed = true;
    // Set by the back action: a save written afterwards starts no sequence.
    bool leaving = false;
    lark::Sprite* model = nullptr;
    std::string savedFilePath;
    lark::Sprite* writingArea = nullptr;
    lark::ui::RenderTarget* canvas = nullptr;
    // One brush dot, drawn at every dot position (never added to the screen).
    lark::Sprite* brush = nullptr;
    // The saved strokes while they jump and shrink away: the canvas itself.
    lark::Node* picture = nullptr;
    std::unique_ptr<SqliteManager> dbManager;
    // Checks the strokes where the item has stroke data (characters).
    std::unique_ptr<StrokeCoach> coach;
};
