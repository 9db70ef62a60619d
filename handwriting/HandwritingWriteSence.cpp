#include "handwriting/HandwritingWriteSence.h"

#include "app/ChoiceDialog.h"
#include "app/DateUtils.h"
#include "app/Learning.h"
#include "app/ModuleRegistry.h"
#include "app/SettingsKeys.h"
#include "app/TextUtils.h"
#include "data/DrawingSaveJournal.h"
#include "data/DrawingStars.h"
#include "data/SqliteManager.h"
#include "engine/core/Action.h"
#include "engine/core/Audio.h"
#include "engine/core/ConfigDictionary.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Input.h"
#include "engine/core/Label.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/RenderTarget.h"
#include "handwriting/StrokeCoach.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {
constexpr float kBrushFactor = 0.25f;
constexpr float kJumpSeconds = 1, kJumpHeight = 50, kShrinkSeconds = 0.5f, kShrinkFactor = 0.01f;
constexpr int kJumps = 2;
constexpr float kModelFrameDelay = 0.6f;
constexpr float kFinishFrameDelay = 0.1f;
constexpr int kFinishFrames = 4;
constexpr int kRandomParts = 100;
// Random draws before the names of a second are searched in order.
constexpr int kRandomDraws = 200;

// A save's row: the item and title as they were at the press.
struct SavedRecord {
    DrawingTable table;
    HandwritingItem item;
    std::string title;
    int stars;  // 0: none earned
};

bool insertRecord(SqliteManager& records, const SavedRecord& record, const std::string& path)
{
    // The table may be gone (the database file removed or set aside since
    // the card made it); the create statement fails harmlessly when it is there.
    records.createTable(record.table);
    return records.insertDrawing(record.table, record.item.typeId, record.item.id, record.title, path);
}
}  // namespace

HandwritingWriteSence::HandwritingWriteSence(const HandwritingModule& module)
    : SenceBase({.interval = 2}), module(module)
{
}

HandwritingWriteSence::~HandwritingWriteSence()
{
    if (brush) brush->release();
}

bool HandwritingWriteSence::build()
{
    drawingAllowed = true;
    lark::Sprite* background = addSprite(module.writeBackground.image, module.writeBackground.x,
                                         module.writeBackground.y, module.writeBackground.f, -1, false);
    background->setName("background");
    coverWindow(background);
    addTitleBanner(module.writeBackground.image);
    backButton = addSprite(module.writeBackButton.image, module.writeBackButton.x, module.writeBackButton.y,
                           module.writeBackButton.f, 0, false);
    backButton->setName("back");
    addSprite(module.modelFrame.image, module.modelFrame.x, module.modelFrame.y, module.modelFrame.f, 0, false)
        ->setName("practice.model.frame");
    addModel();
    clearButton = addButton(module.clearButton, kClearTag);
    saveButton = addButton(module.saveButton, kSaveTag);
    clearButton->setName("practice.clear");
    saveButton->setName("practice.save");
    writingArea =
        addSprite(module.writingArea.image, module.writingArea.x, module.writingArea.y, module.writingArea.f, 0, false);
    writingArea->setName("practice.area");
    addCanvas();
    if (module.checksStrokes && brush)
        coach = StrokeCoach::create(item().id, *this, model, writingArea, canvas,
                                    std::max(brush->getBoundingBox().size.width, brush->getBoundingBox().size.height));
    if (coach) addStrokeButtons();
    settleInterruptedSave();
    saveQuestion = ChoiceDialog::create(*this);

    auto* moves = lark::TouchListenerAllAtOnce::create();
    moves->onTouchesBegan = [this](const std::vector<lark::Touch*>&) { lastDot.reset(); };
    moves->onTouchesMoved = [this](const std::vector<lark::Touch*>& touches) { onTouchesMoved(touches); };
    lark::Engine::current().events().addListenerWithSceneGraphPriority(moves, this);
    return true;
}

void HandwritingWriteSence::addStrokeButtons()
{
    if (module.againButton.image) {
        againButton = addButton(module.againButton, kAgainTag);
        againButton->setName("practice.again");
        againButton->setVisible(false);
    }
    if (module.outlineSwitch.image && module.outlineOffImage && module.outlineSetting) {
        outlineSwitch = addButton(module.outlineSwitch, kOutlineTag);
        outlineSwitch->setName("practice.outline");
        outlineSwitch->setEnabled(true);
        const bool shown = lark::Engine::current().settings().getIntegerForKey(module.outlineSetting,
                                                                               settings_keys::outlineDefault) != 0;
        coach->setOutlineShown(shown);
        if (!shown) outlineSwitch->loadTextureNormal(module.outlineOffImage);
    }
}

void HandwritingWriteSence::addModel()
{
    const HandwritingItem practised = item();
    const std::string image = module.modelImage(practised);
    model = image.empty() ? lark::Sprite::createWithTexture(nullptr) : lark::Sprite::create(image);
    model->setName("practice.model");
    model->setPosition(percent(module.modelX, module.modelY));
    setScaleFactor(model, 1);
    addChild(model);
    if (!module.modelFramePrefix) return;
    const int frames = module.modelFrames(*config, practised.id);
    runAnimRepeatForever(model, module.modelFramePrefix(practised.id), frames, kModelFrameDelay);
}

lark::ui::Button* HandwritingWriteSence::addButton(const HandwritingModule::Placed& placed, int tag)
{
    lark::ui::Button* button = lark::ui::Button::create(placed.image);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(percent(placed.x, placed.y));
    setScaleFactor(button, placed.f);
    button->setTag(tag);
    button->setEnabled(false);
    button->addTouchEventListener(
        [this](lark::Ref* sender, lark::ui::Widget::TouchEventType type) { touchEvent(sender, type); });
    addChild(button);
    return button;
}

void HandwritingWriteSence::addCanvas()
{
    brush = lark::Sprite::create("point_black.png");
    brush->retain();
    setScaleFactor(brush, kBrushFactor);
    canvas = lark::ui::RenderTarget::create(static_cast<int>(winSize.width), static_cast<int>(winSize.height));
    if (!canvas) return;
    canvas->setPosition(percent(50, 50));
    addChild(canvas);
}

bool HandwritingWriteSence::onTouchBegan(lark::Touch* touch)
{
    if (saveQuestion->isOpen()) return true;
    if (lark::hitTest(backButton, touch->getLocation())) keyback();
    if (coach && drawingAllowed) {
        coach->strokeBegan(touch->id);
        if (lark::hitTest(writingArea, touch->getLocation()))
            coach->strokeMoved(touch->id, touch->getLocation(), touch->getLocation());
    }
    return true;
}

// Once saving has begun the canvas is the picture: a stroke still held is dropped.
void HandwritingWriteSence::onTouchEnded(lark::Touch* touch)
{
    answerDisabledButton(touch->getLocation());
    if (!coach) return;
    if (drawingAllowed) {
        coach->strokeEnded(touch->id);
        checkFinished();
    } else {
        coach->strokeCancelled(touch->id);
    }
}

void HandwritingWriteSence::checkFinished()
{
    if (!againButton || !coach->finished() || againButton->isVisible()) return;
    againButton->setVisible(true);
    againButton->setEnabled(true);
    learning::written(module.learnedAs, item().id, coach->stars(), coach->helps());
}

void HandwritingWriteSence::onTouchCancelled(lark::Touch* touch)
{
    if (coach) coach->strokeCancelled(touch->id);
}

// While strokes are checked, the stroke being drawn goes to the coach's pen
// and reaches the canvas only when it matches.
void HandwritingWriteSence::onTouchesMoved(const std::vector<lark::Touch*>& touches)
{
    if (touches.empty() || !canvas || saveQuestion->isOpen()) return;
    const lark::Touch* touch = touches.front();
    // A written character takes no more ink: an extra line would make another character of it.
    const bool written = coach && coach->finished();
    if (!drawingAllowed || written || !lark::hitTest(writingArea, touch->getLocation())) {
        lastDot.reset();
        return;
    }
    // A touch new to the brush starts where it last was.
    if (!lastDot || lastDot->touchId != touch->id) lastDot = BrushMark{touch->id, touch->previousLocation};
    const bool checked = coach && coach->checking();
    lark::ui::RenderTarget* target = checked ? coach->pen() : canvas;
    target->begin();
    paintTowards(target, checked ? coach->penOrigin() : lark::Vec2{}, touch->getLocation(), lastDot->at);
    target->end();
    if (checked) coach->strokeMoved(touch->id, touch->getLocation(), touch->previousLocation);
}

// Dots one point apart from the current point back towards where the brush
// last painted (that point has its dot already); a move shorter than a
// point waits for the next. Dots outside the writing area are left out, so
// a fast move in from outside paints only its part inside.
void HandwritingWriteSence::paintTowards(lark::ui::RenderTarget* target, lark::Vec2 origin, lark::Vec2 current,
                                         lark::Vec2 from)
{
    const lark::Vec2 delta = from - current;
    const float distance = std::hypot(delta.x, delta.y);
    if (distance < 1) return;
    const lark::Rect area = writingArea->getBoundingBox();
    const int dots = static_cast<int>(distance);
    for (int i = 0; i < dots; ++i) {
        const lark::Vec2 at = current + delta * (static_cast<float>(i) / distance);
        if (!area.containsPoint(at)) continue;
        brush->setPosition(at - origin);
        target->drawNode(brush);
    }
    lastDot->at = current;
    setButtonsEnabled(true);
}

// A disabled button takes no touch, so the screen answers it: it cannot act now.
void HandwritingWriteSence::answerDisabledButton(lark::Vec2 point) const
{
    if (saveQuestion->isOpen()) return;
    for (const lark::ui::Button* button : {clearButton, saveButton})
        if (!button->isEnabled() && lark::hitTest(button, point, true))
            lark::Engine::current().audio().playEffect("ef_wrong.mp3");
}

void HandwritingWriteSence::setButtonsEnabled(bool enabled)
{
    clearButton->setEnabled(enabled);
    saveButton->setEnabled(enabled);
}

void HandwritingWriteSence::touchEvent(lark::Ref* sender, lark::ui::Widget::TouchEventType type)
{
    if (type != lark::ui::Widget::TouchEventType::ENDED) return;
    playButtonSound();
    const int tag = static_cast<lark::Node*>(sender)->getTag();
    if (tag == kSaveTag)
        saveImage();
    else if (tag == kClearTag)
        clearImage();
    else if (tag == kAgainTag)
        writeAgain();
    else if (tag == kOutlineTag)
        switchOutline();
}

void HandwritingWriteSence::switchOutline()
{
    const bool shown = !coach->outlineShown();
    coach->setOutlineShown(shown);
    outlineSwitch->loadTextureNormal(shown ? module.outlineSwitch.image : module.outlineOffImage);
    lark::Engine::current().settings().setIntegerForKey(module.outlineSetting, shown ? 1 : 0);
}

void HandwritingWriteSence::writeAgain()
{
    if (!drawingAllowed || !coach || !coach->finished()) return;
    keepDrawing();
    clearImage();
}

// The canvas's pixels are taken at the flush, so it may be cleared at once.
void HandwritingWriteSence::keepDrawing()
{
    if (!canvas) return;
    ++keptInFlight;
    canvas->saveToFile(
        freeDrawingName(static_cast<long long>(DateUtils::getMillSecond())),
        [this](lark::ui::RenderTarget* target, const std::string&, bool written) {
            --keptInFlight;
            if (!written) tellNotSaved(target->lastSaveError());
        },
        recordingSteps());
    canvas->flush();
}

void HandwritingWriteSence::clearImage()
{
    if (canvas) canvas->clear({0, 0, 0, 0});
    if (coach) coach->restart();
    setButtonsEnabled(false);
    if (againButton) {
        againButton->setVisible(false);
        againButton->setEnabled(false);
    }
}

// The file and its row are written off the main thread; until they are,
// neither painting nor the buttons may change the canvas that becomes the
// picture.
void HandwritingWriteSence::saveImage()
{
    if (!canvas || !drawingAllowed || keptInFlight > 0) return;
    // Painting would enable save again during the jump: one save per screen.
    drawingAllowed = false;
    setButtonsEnabled(false);
    const auto seconds = static_cast<long long>(DateUtils::getMillSecond());
    canvas->saveToFile(
        freeDrawingName(seconds),
        [this](lark::ui::RenderTarget* target, const std::string& fullPath, bool written) {
            if (written)
                onDrawingSaved(target, fullPath);
            else
                onDrawingNotSaved(target->lastSaveError());
        },
        recordingSteps());
    canvas->flush();
}

// The journal names the file before it exists and goes once its row is in;
// a row that cannot be written takes the file with it.
lark::ui::RenderTarget::SaveSteps HandwritingWriteSence::recordingSteps() const
{
    const std::string folder = lark::Engine::current().files().getUserPath();
    // Only a character written to its last stroke earns stars.
    const int stars = coach && coach->finished() ? coach->stars() : 0;
    const SavedRecord record{module.drawings, item(), genRecordNameStr(), stars};
    return {
        .before = [folder](const std::string& path) { return DrawingSaveJournal(folder).begin(path); },
        .after =
            [folder, record](const std::string& path) {
                SqliteManager records(module_registry::drawingTables(), folder);
                const bool kept = records.openOrCreateSqliteDatebase() && insertRecord(records, record, path);
                records.closeDataBase();
                if (kept && record.stars > 0) DrawingStars(folder).store(path, record.stars);
                if (!kept) lark::Files::removeRegularFile(path);
                DrawingSaveJournal(folder).end();
                return kept;
            },
    };
}

// A save the app was killed in leaves its drawing only with its row, and
// no half-written temporary.
void HandwritingWriteSence::settleInterruptedSave()
{
    SqliteManager records(module_registry::drawingTables());
    if (records.openOrCreateSqliteDatebase())
        DrawingSaveJournal(lark::Engine::current().files().getUserPath()).settle(records);
}

std::string HandwritingWriteSence::freeDrawingName(long long seconds) const
{
    const lark::Files& files = lark::Engine::current().files();
    const auto isFree = [&](const std::string& name) { return !files.isFileExist(files.getUserPath() + name); };
    for (int draw = 0; draw < kRandomDraws; ++draw) {
        const std::string name = drawingFileName(seconds, std::rand() % kRandomParts + 1);
        if (isFree(name)) return name;
    }
    // Nearly every name of this second is taken: the first free one from here on.
    for (long long t = seconds;; ++t) {
        for (int part = 1; part <= kRandomParts; ++part) {
            const std::string name = drawingFileName(t, part);
            if (isFree(name)) return name;
        }
    }
}

// The canvas itself becomes the picture: it holds exactly the pixels just
// written, and copying a full window of them again would cost most of a
// frame. Anchored at the writing area's place in the window and put there,
// it covers the window as before; no drawing follows a save.
void HandwritingWriteSence::onDrawingSaved(lark::ui::RenderTarget* target, const std::string& fullPath)
{
    savedFilePath = fullPath;
    if (module.drawings.typed) learning::pinyinPractised(module.learnedAs, item().typeId, item().id);
    if (leaving) return;
    lark::Engine::current().audio().playEffect("ef_right.mp3", false, 1.0f, 0.0f, 1.0f);
    picture = target;
    picture->setAnchorPoint({module.anchorX(), module.anchorY()});
    picture->setPosition(writingArea->getPosition());
    writeImageRunAction(picture);
}

// Not kept (a full disk, a records database locked or unwritable): the
// strokes stay and the child may try again.
void HandwritingWriteSence::onDrawingNotSaved(int error)
{
    if (leaving) return;
    lark::Engine::current().audio().playEffect("ef_wrong.mp3", false, 1.0f, 0.0f, 1.0f);
    drawingAllowed = true;
    setButtonsEnabled(true);
    tellNotSaved(error);
}

// Told once a launch, in plain words over the writing area: the child and
// the parent learn that drawings are not being kept, and why when the disk is full.
void HandwritingWriteSence::tellNotSaved(int error)
{
    if (leaving || !lark::Engine::current().files().firstWriteFailure()) return;
    const bool full = error == ENOSPC || error == EDQUOT || error == EFBIG;
    addLabel(text(full ? "save_no_space" : "save_failed"), 44, 50, 90, 0.5f, 10, lark::Color3B{200, 0, 0})
        ->setName("save.failed");
}

void HandwritingWriteSence::writeImageRunAction(lark::Node* sprite)
{
    sprite->runAction(lark::Sequence::create({
        lark::JumpTo::create(kJumpSeconds, sprite->getPosition(), designScale() * kJumpHeight, kJumps),
        lark::ScaleBy::create(kShrinkSeconds, kShrinkFactor),
        lark::CallFunc::create([this](lark::Node* node) { writeImageRunActionCallback(node); }),
    }));
}

void HandwritingWriteSence::writeImageRunActionCallback(lark::Node* node)
{
    runAnimOnce("o", kFinishFrames, node->getPosition(), 1, kFinishFrameDelay)->setName("practice.finish");
    node->removeFromParent();
    picture = nullptr;
    canvas = nullptr;
    drawingAllowed = false;
    replaceScene(lark::Transition::Kind::Fade, recordsScene());
}

std::string HandwritingWriteSence::drawingFileName(long long seconds, int part)
{
    char name[256];
    std::snprintf(name, sizeof name, "image_%lld_%d.png", seconds, part);
    return name;
}

std::string HandwritingWriteSence::genRecordNameStr() const
{
    return text(module.titleKey) + "->" + " " + DateUtils::getTimeStringByMills(DateUtils::getMillSecond());
}

void HandwritingWriteSence::keyback()
{
    if (saveQuestion->isOpen()) return saveQuestion->back();
    if (!hasUnsavedInk()) return leave();
    if (coach && coach->finished()) {
        keepDrawing();
        return leave();
    }
    saveQuestion->ask(text("write_leave_question"),
                      {{"dialog.save", text("write_leave_save"),
                        [this] {
                            keepDrawing();
                            leave();
                        }},
                       {"dialog.discard", text("write_leave_discard"), [this] { leave(); }}});
}

bool HandwritingWriteSence::hasUnsavedInk() const
{
    return canvas && drawingAllowed && canvas->drawnOn();
}

// A save still being written is finished and recorded all the same.
void HandwritingWriteSence::leave()
{
    leaving = true;
    playButtonSound();
    if (picture) picture->stopAllActions();
    replaceScene(lark::Transition::Kind::FadeDownTiles, cardScene());
}
