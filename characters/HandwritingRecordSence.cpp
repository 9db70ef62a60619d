/*
 * Shows the saved drawings as a horizontal list of tiles, each of which can speak its item or be
 * deleted. build() reads all rows in one query, closes the database and makes one tile per row.
 * The tile number links everything: it is the tag of both buttons on a tile and the key of
 * recordRows and recordTiles. A scheduled task loads and releases the drawings as tiles scroll in
 * and out of view. Deleting goes from the button through a confirmation to deleteTile(), which
 * hides the tile but keeps its entries.
 */
#include "characters/HandwritingRecordSence.h"

#include "characters/DeleteConfirmation.h"
#include "characters/RecordTile.h"
#include "data/SqliteManager.h"
#include "engine/core/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Input.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "poems/PoemText.h"

namespace {
constexpr float kTileScaleX = 0.4f, kTileScaleY = 0.5f;
// Inside a tile the drawing lies over the frame and model, the delete button over the drawing, and
// the confirmation over them all.
constexpr int kDrawingZ = 1, kDeleteZ = 2, kConfirmationZ = 3;
// The part of a tile's width its title may take, centred where it stands.
constexpr float kTitleRoom = 0.7f;
constexpr const char* kDrawingsKey = "drawings";

// A column of a row, "" when the row lacks it (a damaged database).
std::string column(const Row& row, const std::string& name)
{
    const auto found = row.find(name);
    return found == row.end() ? "" : found->second;
}

int number(const Row& row, const std::string& name)
{
    return poem_text::leadingInt(column(row, name));
}
}  // namespace

// Only a reference or value of the module's data is needed here; the rows are not read until
// build().
HandwritingRecordSence::HandwritingRecordSence(const HandwritingModule& module)
    : SenceBase({.interval = 2}), module(module)
{
}

HandwritingRecordSence::~HandwritingRecordSence()
{
    // Gives back the reference taken in askBeforeDeleting() when the screen goes away with the
    // question still open.
    if (confirmation) confirmation->release();
}

bool HandwritingRecordSence::build()
{
    dbManager = std::make_unique<SqliteManager>();
    // If the database can't be opened, records stays empty and the screen still appears, with an
    // empty list.
    if (dbManager->openOrCreateSqliteDatebase()) {
        records = dbManager->searchData(module.recordsQuery());
        dbManager->closeDataBase();
    }
    addBackground(module.recordBackground, false);
    backButton = addSprite("btn_fallback.png", 93, 90, 1, 0, true);
    addRecordList();
    // Numbers follow the query's order from 1 and are not record ids; the id is read from the row
    // when it is needed.
    int tileNumber = 1;
    for (const Row& row : records) addTile(tileNumber++, row);
    // Drawings are loaded from this task and not in addTile(), so a long list does not load all
    // its pictures while the screen is being built.
    schedule([this](float) { refreshDrawings(); }, 0, kDrawingsKey);
    return true;
}

void HandwritingRecordSence::addRecordList()
{
    recordList = lark::ui::ListView::create();
    recordList->setDirection(lark::ui::ScrollView::Direction::HORIZONTAL);
    recordList->setItemsMargin(10);
    recordList->setBounceEnabled(true);
    recordList->setScrollBarPositionFromCorner({7, 7});
    recordList->setAnchorPoint({0.5f, 0.5f});
    recordList->setPosition(percent(50, 40));
    setViewBox(recordList, {800, 380});
    addChild(recordList);
}

void HandwritingRecordSence::addTile(int tileNumber, const Row& row)
{
    lark::ui::Button* button = lark::ui::Button::create(module.tileButton.normal, module.tileButton.pressed);
    button->setScale9Enabled(true);
    button->setScale(kTileScaleX, kTileScaleY);
    const lark::Size image = button->getContentSize();
    // The button is scaled but the tile is not, so the tile needs the scaled size: an image of 500
    // by 600 gives a tile of 200 by 300. Everything placed on the tile below uses fractions of
    // this size.
    const lark::Size size{image.width * kTileScaleX, image.height * kTileScaleY};
    RecordTile* tile = RecordTile::create(column(row, "file_path"));
    tile->setContentSize(size);
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(size.width / 2, size.height / 2);
    // rowOf() finds the row by this tag, so the delete button below has to carry the same number.
    button->setTag(tileNumber);
    button->addTouchEventListener(
        [this](lark::Ref* sender, lark::ui::Widget::TouchEventType type) { onButtonClicked(sender, type); });
    tile->addChild(button);

    lark::Label* title = lark::Label::createWithTTF(column(row, "font_title"), "fonts/huawenyuanti.ttf", 24);
    title->setPosition(size.width * 0.43f, size.height * 0.94f);
    title->setScale(0.5f);
    // A long title shrinks to stay in its pill, left of the delete button.
    const float width = title->getContentSize().width * 0.5f, room = size.width * kTitleRoom;
    // With a tile 200 wide the room is 140. A title 400 wide takes 200 at scale 0.5, so its scale
    // becomes 0.5 * 140 / 200 = 0.35, and 400 * 0.35 is exactly 140.
    if (width > room) title->setScale(0.5f * room / width);
    tile->addChild(title);

    // Added before the model so that the model is drawn on top of its frame.
    if (module.tileModelFrame) addTileSprite(tile, module.tileModelFrame, 0.5f, 0.65f, 0.35f);
    const std::string model = module.modelImage({number(row, "font_type"), number(row, "font_index")});
    // A row with an unknown pinyin type has no model picture; its tile still shows the drawing and
    // can be deleted.
    if (!model.empty()) addTileSprite(tile, model, 0.5f, 0.65f, 0.5f);
    addTileSprite(tile, module.tileWritingFrame, 0.5f, 0.23f, 0.3f);
    placeDrawing(tile);

    lark::ui::Button* del = lark::ui::Button::create(module.deleteButton.normal, module.deleteButton.pressed);
    del->setAnchorPoint({0.5f, 0.5f});
    del->setPosition(size.width * 0.91f, size.height * 0.94f);
    del->setScale(0.5f);
    del->setTag(tileNumber);
    del->addTouchEventListener(
        [this](lark::Ref* sender, lark::ui::Widget::TouchEventType type) { onDelButtonClicked(sender, type); });
    tile->addChild(del, kDeleteZ);

    recordList->pushBackCustomItem(tile);
    // Both maps are filled together, so a number found in recordRows can also be looked up with
    // at() in recordTiles.
    recordRows.emplace(tileNumber, row);
    recordTiles.emplace(tileNumber, tile);
}

// x and y are fractions of the tile's size, not percentages of the window. Sprites keep the
// default z order, below the drawing.
void HandwritingRecordSence::addTileSprite(lark::ui::Layout* tile, const std::string& image, float x, float y,
                                           float scale)
{
    lark::Sprite* sprite = lark::Sprite::create(image);
    const lark::Size size = tile->getContentSize();
    sprite->setPosition(size.width * x, size.height * y);
    sprite->setScale(scale);
    tile->addChild(sprite);
}

// The drawing holds the whole practice window; its anchor is the writing
// area's place in the window and its scale divides the list's design scale
// out, so the strokes land in the small frame where they were drawn.
void HandwritingRecordSence::placeDrawing(RecordTile* tile)
{
    lark::Sprite* drawing = tile->drawing();
    const lark::Size size = tile->getContentSize();
    // The same point at which addTile() puts the writing frame; moving one without the other
    // shifts the strokes out of the frame.
    drawing->setPosition(size.width * 0.5f, size.height * 0.23f);
    drawing->setAnchorPoint({module.anchorX(), module.anchorY()});
    drawing->setScale(module.drawingScale / designScale());
    drawing->setLocalZOrder(kDrawingZ);
}

// At most one drawing is loaded per run, which spreads the loading over time when several tiles
// come into view together. Tiles out of view give their drawing back, so the number held follows
// what is visible and not the length of the list.
void HandwritingRecordSence::refreshDrawings()
{
    const lark::Size view = recordList->getViewSize();
    // The list's view in world coordinates, to be compared with each tile's windowBox().
    const lark::Rect shown = recordList->nodeToWorldTransform().apply(lark::Rect(0, 0, view.width, view.height));
    bool loadedOne = false;
    for (auto& [tileNumber, tile] : recordTiles) {
        // Deleted tiles are invisible, so this check also keeps them from being loaded again.
        if (tile->isVisible() && tile->windowBox().intersects(shown)) {
            // If loadDrawing() returns false, loadedOne stays false and the next visible tile gets
            // its chance in the same run.
            if (!loadedOne && !tile->holdsDrawing()) loadedOne = tile->loadDrawing();
        } else if (tile->holdsDrawing()) {
            tile->releaseDrawing();
        }
    }
}

// The pointer leads into recordRows and is null for an unknown tag. It stays valid because entries
// are not erased after a deletion.
const Row* HandwritingRecordSence::rowOf(lark::Ref* sender) const
{
    const auto found = recordRows.find(static_cast<lark::Node*>(sender)->getTag());
    return found == recordRows.end() ? nullptr : &found->second;
}

void HandwritingRecordSence::onButtonClicked(lark::Ref* sender, lark::ui::Widget::TouchEventType type)
{
    if (type != lark::ui::Widget::TouchEventType::ENDED) return;
    const Row* row = rowOf(sender);
    if (!row) return;
    lark::SimpleAudioPlayer& audio = lark::Engine::current().audio();
    // Stops the previous recording first, so tapping a tile whose item has no recording leaves
    // silence.
    if (audio.isBackgroundMusicPlaying()) audio.stopBackgroundMusic();
    const std::string recording = module.recording({number(*row, "font_type"), number(*row, "font_index")});
    if (!recording.empty()) audio.playBackgroundMusic(recording, false);
}

void HandwritingRecordSence::onDelButtonClicked(lark::Ref* sender, lark::ui::Widget::TouchEventType type)
{
    if (type != lark::ui::Widget::TouchEventType::ENDED) return;
    playButtonSound();
    // askBeforeDeleting() uses at(), which throws for an unknown number, so the tag is checked
    // here first.
    if (!rowOf(sender)) return;
    askBeforeDeleting(static_cast<lark::Node*>(sender)->getTag());
}

void HandwritingRecordSence::askBeforeDeleting(int tileNumber)
{
    // Allows one open question at a time: asking about another tile withdraws the earlier one.
    closeConfirmation();
    RecordTile* tile = recordTiles.at(tileNumber);
    confirmation = DeleteConfirmation::create(tile->getContentSize(), [this, tileNumber](bool confirmed) {
        closeConfirmation();
        if (confirmed) deleteTile(tileNumber);
    });
    // This reference is in addition to the tile's own and keeps the member pointer valid.
    // closeConfirmation() or the destructor releases it, once.
    confirmation->retain();
    tile->addChild(confirmation, kConfirmationZ);
}

void HandwritingRecordSence::closeConfirmation()
{
    if (!confirmation) return;
    confirmation->removeFromParent();
    confirmation->release();
    // Clearing the pointer makes a second call do nothing and keeps the destructor from releasing
    // again.
    confirmation = nullptr;
}

void HandwritingRecordSence::deleteTile(int tileNumber)
{
    const Row& row = recordRows.at(tileNumber);
    // Without the row gone, the file stays: the record still points to it.
    if (!deleteRecord(number(row, "id"))) return;
    const std::string path = column(row, "file_path");
    // The path comes from the database, so a file is removed only if its path is recognised as a
    // drawing's. Otherwise the record and the tile go, but the file stays.
    if (RecordTile::isDrawingPath(path)) delFile(path);
    RecordTile* tile = recordTiles.at(tileNumber);
    tile->releaseDrawing();
    // Hiding keeps the other tiles' numbers and the map entries as they are; refreshDrawings()
    // skips the tile from now on.
    tile->setVisible(false);
}

bool HandwritingRecordSence::deleteRecord(int id)
{
    // build() closed its connection after the query, so each deletion opens one of its own. False
    // means that the row may still exist, and deleteTile() then leaves file and tile alone.
    dbManager = std::make_unique<SqliteManager>();
    if (!dbManager->openOrCreateSqliteDatebase()) return false;
    const bool deleted =
        module.typed ? dbManager->deleteTable_font_game404(id) : dbManager->deleteTable_font_game301(id);
    dbManager->closeDataBase();
    return deleted;
}

void HandwritingRecordSence::delFile(const std::string& path)
{
    const lark::Files& files = lark::Engine::current().files();
    // A file that is already gone is no error, as the row has been deleted by then.
    if (files.isFileExist(path)) files.removeFile(path);
}

bool HandwritingRecordSence::onTouchBegan(lark::Touch* touch)
{
    if (lark::hitTest(backButton, touch->getLocation())) keyback();
    return true;
}

void HandwritingRecordSence::keyback()
{
    playButtonSound();
    // cardScene() comes from the derived screen, which knows the card to go back to.
    replaceScene(lark::Transition::Kind::Fade, cardScene());
}
