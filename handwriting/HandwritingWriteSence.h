// Handwriting practice, shared by the character and the pinyin module: a
// model on the left, a writing area on the right where finger moves paint
// brush dots into a window-sized canvas, a clear and a save button. The
// brush paints a dot a point along the finger's way from the last dot it
// painted, so a slow stroke draws too, and only inside the writing area.
// Clear and save wait for ink; tapped before, they buzz ("ef_wrong.mp3").
//
// Saving writes the canvas as "image_<seconds>_<1..100>.png" in the
// folder of the one using the app (never over an existing file) and records it in the
// user records database, both off the main thread and as one step: the
// drawing is listed (file and row) or gone (neither), whatever the child
// presses meanwhile and even if the app is killed (a save journal settles
// that at the next practice or records screen). Once both are there the
// picture of the strokes jumps and shrinks away and the drawing records
// open; when either fails the strokes stay for another try, with the
// wrong-answer sound. A screen saves at most once.
// Where the module checks strokes, a StrokeCoach judges each stroke (touch
// down to up) and a drawing saved with the character finished keeps its
// stars (DrawingStars), written with its row. A finished character takes
// no more ink; "again" keeps it as a drawing (without leaving the screen)
// and clears the frame for another try.
// Nothing written is lost by leaving (back key or back button): a finished
// character not saved yet is saved as the save button would (same record,
// same stars); other ink not saved asks "要保存吗？" (保存 / 不保存, the nodes
// "dialog.save" / "dialog.discard"), and the back key over the question
// only takes it away.
//
// Everything in which the modules differ comes from a HandwritingModule;
// the module's screen class adds its arguments and where it leads
// (GameSence301Write, GameSence404Write). Depends on the screen pattern,
// the engine's render target and the user records database.
#pragma once

#include "app/SenceBase.h"
#include "engine/ui/RenderTarget.h"
#include "engine/ui/Widget.h"
#include "handwriting/HandwritingModule.h"

#include <optional>
#include <string>
#include <vector>

class ChoiceDialog;
class StrokeCoach;

namespace lark {
class Sprite;
namespace ui {
class Button;
}  // namespace ui
}  // namespace lark

class HandwritingWriteSence : public SenceBase {
public:
    static constexpr int kClearTag = 1, kSaveTag = 2, kAgainTag = 3, kOutlineTag = 4;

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
    // A written character kept as a drawing, and the frame cleared for another try.
    void writeAgain();
    // Shows or hides the outline to trace, and keeps the choice.
    void switchOutline();
    void writeImageRunAction(lark::Node* sprite);
    void writeImageRunActionCallback(lark::Node* node);
    std::string genRecordNameStr() const;
    // "image_<seconds>_<part>.png", the seconds whole (past 2038 too).
    static std::string drawingFileName(long long seconds, int part);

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
    void paintTowards(lark::ui::RenderTarget* target, lark::Vec2 origin, lark::Vec2 current, lark::Vec2 from);
    void setButtonsEnabled(bool enabled);
    void answerDisabledButton(lark::Vec2 point) const;
    // The character is written: the frame takes no more ink, "again" shows.
    void checkFinished();
    void addStrokeButtons();
    // Writes the canvas as a drawing with its row and stays on the screen.
    void keepDrawing();
    // "image_<seconds>_<r>.png" with r from 1 to 100, free in the user's folder.
    std::string freeDrawingName(long long seconds) const;
    void onDrawingSaved(lark::ui::RenderTarget* target, const std::string& fullPath);
    void onDrawingNotSaved(int error);
    void tellNotSaved(int error);
    // The steps of a save on the writing thread: journal, file, row.
    lark::ui::RenderTarget::SaveSteps recordingSteps() const;
    void settleInterruptedSave();
    // Ink on the canvas that no save has taken yet.
    bool hasUnsavedInk() const;
    void leave();

    const HandwritingModule& module;
    lark::Sprite* backButton = nullptr;
    lark::ui::Button* clearButton = nullptr;
    lark::ui::Button* saveButton = nullptr;
    lark::ui::Button* againButton = nullptr;
    lark::ui::Button* outlineSwitch = nullptr;
    // Drawings kept by "again" still being written: a save waits for them
    // (one save at a time).
    int keptInFlight = 0;
    bool drawingAllowed = true;
    // Set by the back action: a save written afterwards starts no sequence.
    bool leaving = false;
    lark::Sprite* model = nullptr;
    std::string savedFilePath;
    lark::Sprite* writingArea = nullptr;
    lark::ui::RenderTarget* canvas = nullptr;
    // One brush dot, drawn at every dot position (never added to the screen).
    lark::Sprite* brush = nullptr;
    // Where the brush last painted, for the touch that painted it; unset
    // when that touch left the writing area.
    struct BrushMark {
        int touchId;
        lark::Vec2 at;
    };
    std::optional<BrushMark> lastDot;
    // The saved strokes while they jump and shrink away: the canvas itself.
    lark::Node* picture = nullptr;
    // Checks the strokes where the item has stroke data (characters).
    std::unique_ptr<StrokeCoach> coach;
    ChoiceDialog* saveQuestion = nullptr;
};
