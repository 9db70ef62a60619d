/*
 * Shows a module's saved drawings as a sideways list of reused tiles, reading every id up front
 * but rows only in blocks as tiles need them. build() settles the journal, reads the ids and hands
 * the list two callbacks: newTile() makes a tile, and showTile() fills it through rowAt() and asks
 * for its thumbnail. recordIds is not changed after build(), so an index names the same record for
 * the life of the screen, and a deletion only marks its index as a gap. A deletion passes through
 * the parent gate, then the question on the tile, then deleteRecordOf(); the steps that wait for
 * an answer check again that the tile still shows the same record.
 */
#include "handwriting/HandwritingRecordSence.h"

#include "app/ModuleRegistry.h"
#include "app/ParentGate.h"
#include "app/TextUtils.h"
#include "data/DrawingSaveJournal.h"
#include "engine/core/Audio.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/Input.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ListView.h"
#include "engine/ui/TextFloor.h"
#include "handwriting/DeleteConfirmation.h"
#include "handwriting/DrawingThumbnails.h"
#include "handwriting/RecordTile.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace {
constexpr float kListWidth = 800, kListHeight = 380;
// Tiles keep clear of the screen's sides, and of the list's top and bottom.
constexpr float kListInset = 20, kTileRoom = 0.96f;
// Both the number of rows asked for in one read and the unit for how far from the view rowAt()
// keeps rows.
constexpr int kRowBlock = 16;
constexpr const char* kEmptyKey = "write_record_empty";

// The row's id as the whole decimal text it is; none for anything else
// (NULL, text, a number out of range).
std::optional<std::int64_t> rowId(const std::string& text)
{
    std::int64_t id = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), id);
    // from_chars stops at the first character it cannot use, so "12a" yields 12 with the end
    // before the "a" and is refused here.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return id;
}
}  // namespace

// The module is kept by reference, so it must outlive the screen.
HandwritingRecordSence::HandwritingRecordSence(const HandwritingModule& module)
    : SenceBase({.interval = 2}), module(module)
{
}

HandwritingRecordSence::~HandwritingRecordSence()
{
    // Balances the retain in onDeleteRequested() when the screen goes with a question still open.
    if (confirmation) confirmation->release();
}

bool HandwritingRecordSence::build()
{
    thumbnails = std::make_unique<DrawingThumbnails>(lark::Engine::current().work());
    dbManager = std::make_unique<SqliteManager>(module_registry::drawingTables());
    // If the database does not open, recordIds stays empty: the screen is still built, shows the
    // empty hint and never asks for a row.
    if (dbManager->openOrCreateSqliteDatebase()) {
        const DrawingSaveJournal journal(lark::Engine::current().files().getUserPath());
        // Settled before the ids are read, so the gallery is built from what is left once an
        // interrupted save has been dealt with.
        journal.settle(*dbManager);
        journal.sweepTemporariesInBackground(lark::Engine::current().work());
        recordIds = dbManager->recordIds(module.drawings);
    }
    addBackground(module.recordBackground, false);
    backButton = addSprite("btn_fallback.png", 93, 90, 1, 0, true);
    backButton->setName("back");
    addRecordList();
    if (recordIds.empty()) addEmptyHint();
    gate = ParentGate::create(*this);
    createdAt = lark::Engine::current().director().getTime();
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
    setViewBox(recordList, {kListWidth - 2 * kListInset, kListHeight});
    addChild(recordList);
    // The count is given once, so the ids must be read before this. The cast in the second
    // callback holds because newTile() is the list's only source of tiles.
    recordList->setVirtualItems(
        static_cast<int>(recordIds.size()), [this] { return newTile(); },
        [this](lark::Node* card, int index) { showTile(static_cast<RecordTile*>(card), index); });
}

void HandwritingRecordSence::addEmptyHint()
{
    emptyHint = lark::Label::createWithTTF(text(kEmptyKey), "fonts/huawenyuanti.ttf", 40);
    emptyHint->setPosition(percent(50, 40));
    setScaleFactor(emptyHint, 0.5f);
    emptyHint->setTextColor({89, 73, 63, 255});
    addChild(emptyHint);
}

// A tile taller than the list (the art's own size) is made smaller, whole.
RecordTile* HandwritingRecordSence::newTile()
{
    RecordTile* tile = RecordTile::create(module);
    // With a list 400 high the room is 384, so a tile of 480 is scaled by 0.8; a tile that fits
    // keeps its size.
    const float height = tile->getContentSize().height, room = recordList->getContentSize().height * kTileRoom;
    if (height > room) tile->setScale(room / height);
    // Uses the tile's scale, so it must follow the setScale above.
    tile->keepTitleAtLeast(lark::ui::TextFloor::readable(winSize), designScale() * tile->getScaleX());
    // The tag is the tile's slot in the thumbnail loader: it stays the same through every rebind,
    // so a request or cancel concerns this tile whichever record it shows.
    tile->setTag(nextSlot++);
    tile->tileButton()->addTouchEventListener(
        [this](lark::Ref* sender, lark::ui::Widget::TouchEventType type) { onButtonClicked(sender, type); });
    tile->deleteButton()->addTouchEventListener(
        [this](lark::Ref* sender, lark::ui::Widget::TouchEventType type) { onDelButtonClicked(sender, type); });
    return tile;
}

void HandwritingRecordSence::showTile(RecordTile* tile, int index)
{
    // A deleted index is answered without rowAt(), which would find no kept row and read the whole
    // block again only to end in a gap.
    const Row* row = deletedIndices.count(index) ? nullptr : rowAt(index);
    if (!row) {
        // Otherwise a thumbnail still on its way for the slot's former record could land on the
        // gap.
        thumbnails->cancel(tile->getTag());
        tile->showGap(index);
        return;
    }
    tile->bind(index, *row);
    requestDrawing(tile);
    onTileShown(tile);
}

// The thumbnail is made at the frame's size in window pixels; it arrives a
// frame or more later, for the tile only if the tile still shows the record
// (the tiles outlive the loader, which goes first with the screen).
void HandwritingRecordSence::requestDrawing(RecordTile* tile)
{
    const std::optional<std::string> path = RecordTile::drawingFileOf(tile->column("file_path"));
    if (!path) {
        thumbnails->cancel(tile->getTag());
        return;
    }
    thumbnails->request(tile->getTag(), *path, tile->drawingRegionFor(tile->frameWindowSize()),
                        [tile](lark::Texture* thumbnail) { tile->setDrawing(thumbnail); });
}

const Row* HandwritingRecordSence::rowAt(int index)
{
    if (index < 0 || index >= recordCount()) return nullptr;
    // The pointer leads into recordRows: it holds only until a later read drops that row or a
    // deletion erases it, so use it at once.
    if (const auto found = recordRows.find(index); found != recordRows.end()) return &found->second;
    // Index 37 gives 32, so the rows for 32 to 47 are read together.
    const int first = index / kRowBlock * kRowBlock;
    // Keeps rows within 64 places of the block's start: for a block at 160, those from 96 to 224.
    std::erase_if(recordRows, [first](const auto& entry) { return std::abs(entry.first - first) > 4 * kRowBlock; });
    const Rows rows = dbManager->recordsFrom(module.drawings, recordIds[static_cast<std::size_t>(first)], kRowBlock);
    // Rows come newest first from the block's first id; each goes to the
    // place of its id (a row gone since the ids were read leaves a gap).
    int at = first;
    for (const Row& row : rows) {
        const auto id = rowId(row.count("id") ? row.at("id") : "");
        if (!id) continue;
        while (at < recordCount() && recordIds[static_cast<std::size_t>(at)] > *id) ++at;
        // When rows of the block are gone, the read can reach past its end; those rows belong to
        // the next block.
        if (at >= recordCount() || at >= first + kRowBlock) break;
        // Both sequences descend, so one pass matches them. With ids 90, 80, 70 at 16, 17, 18 and
        // 80 gone, the rows 90 and 70 go to 16 and 18, and 17 gets no entry.
        if (recordIds[static_cast<std::size_t>(at)] == *id) recordRows[at] = row;
    }
    const auto found = recordRows.find(index);
    return found == recordRows.end() ? nullptr : &found->second;
}

void HandwritingRecordSence::onButtonClicked(lark::Ref* sender, lark::ui::Widget::TouchEventType type)
{
    if (type != lark::ui::Widget::TouchEventType::ENDED) return;
    auto* tile = dynamic_cast<RecordTile*>(static_cast<lark::Node*>(sender)->getParent());
    if (!tile || tile->isGap()) return;
    lark::SimpleAudioPlayer& audio = lark::Engine::current().audio();
    // Recordings play as background music, so a new tap cuts off the last one, even when this item
    // has none.
    if (audio.isBackgroundMusicPlaying()) audio.stopBackgroundMusic();
    const std::string recording =
        module.recording({leadingInt(tile->column("font_type")), leadingInt(tile->column("font_index"))});
    if (!recording.empty()) audio.playBackgroundMusic(recording, false);
}

void HandwritingRecordSence::onDelButtonClicked(lark::Ref* sender, lark::ui::Widget::TouchEventType type)
{
    if (type != lark::ui::Widget::TouchEventType::ENDED) return;
    playButtonSound();
    auto* tile = dynamic_cast<RecordTile*>(static_cast<lark::Node*>(sender)->getParent());
    if (!tile || tile->isGap()) return;
    closeConfirmation();
    // Nothing under the gate moves, so the tile still shows the record when it is passed.
    const int index = tile->recordIndex();
    // Seconds since the screen was built, passed on as whole milliseconds: 12.345 s becomes 12345.
    const double elapsed = lark::Engine::current().director().getTime() - createdAt;
    gate->open("delete_drawing", static_cast<std::uint32_t>(std::llround(elapsed * 1000)), [this, tile, index] {
        if (tile->recordIndex() == index && !tile->isGap()) onDeleteRequested(tile);
    });
}

// The question lives in the tile's overlay, which a bind to another record
// empties; the answer acts only while the tile still shows the record.
void HandwritingRecordSence::onDeleteRequested(RecordTile* tile)
{
    closeConfirmation();
    const int index = tile->recordIndex();
    confirmation = DeleteConfirmation::create(tile->getContentSize(), [this, tile, index](bool confirmed) {
        closeConfirmation();
        if (confirmed && tile->recordIndex() == index && !tile->isGap()) deleteRecordOf(tile);
    });
    // Emptying the overlay on a rebind drops the overlay's hold on the question; this reference
    // keeps the pointer valid until closeConfirmation() or the destructor.
    confirmation->retain();
    tile->overlay()->addChild(confirmation);
    confirmation->keepWordsReadable(winSize);
}

void HandwritingRecordSence::closeConfirmation()
{
    if (!confirmation) return;
    confirmation->removeFromParent();
    confirmation->release();
    confirmation = nullptr;
}

bool HandwritingRecordSence::deleteRecordOf(RecordTile* tile)
{
    const auto id = rowId(tile->column("id"));
    // A row without a readable id is refused before anything is touched.
    if (!id || !dbManager->openOrCreateSqliteDatebase()) return false;
    const bool deleted = dbManager->deleteDrawing(module.drawings, *id);
    if (!deleted) return false;
    // Without the row gone the file stays: the record still points to it;
    // another record naming the same file keeps it too.
    const std::string recorded = tile->column("file_path");
    const std::optional<std::string> path = RecordTile::drawingFileOf(recorded);
    // Counted after the deletion, so only other records matter. The stored text and the resolved
    // path can differ and a row may hold either, so the file goes only when neither is named.
    if (path && dbManager->rowsNaming(recorded) == 0 && (*path == recorded || dbManager->rowsNaming(*path) == 0))
        delFile(*path);
    // The id stays in recordIds: taking it out would shift every later index away from its kept
    // row and its tile.
    deletedIndices.insert(tile->recordIndex());
    recordRows.erase(tile->recordIndex());
    thumbnails->cancel(tile->getTag());
    tile->showGap(tile->recordIndex());
    if (deletedIndices.size() == recordIds.size()) showEmptyState();
    return true;
}

void HandwritingRecordSence::showEmptyState()
{
    recordList->setVisible(false);
    if (!emptyHint) addEmptyHint();
}

void HandwritingRecordSence::delFile(const std::string& path)
{
    const lark::Files& files = lark::Engine::current().files();
    if (files.isFileExist(path)) files.removeFile(path);
}

bool HandwritingRecordSence::onTouchBegan(lark::Touch* touch)
{
    // The back image is a plain sprite, so it is tested here and acts on the press, while the tile
    // buttons act on release.
    if (lark::hitTest(backButton, touch->getLocation())) keyback();
    return true;
}

void HandwritingRecordSence::keyback()
{
    // With the gate open, back only closes it and the gallery stays.
    if (gate->isOpen()) return gate->close();
    playButtonSound();
    replaceScene(lark::Transition::Kind::Fade, cardScene());
}
