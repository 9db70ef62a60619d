// The drawing records, shared by the character and the pinyin module: every
// saved drawing of the module, newest first, as a horizontal row of tiles
// with the record's title, the model practised and the drawing inside a
// small copy of the writing area. A tap speaks the tile's item. The
// drawings are the family's: the delete button asks the parent gate, then
// asks once more with a ✓ "删除" and a ✗ "保留" on the tile (one tile asks at
// a time): only ✓ removes the record and hides the tile, and removes the
// drawing file once no record names it any more (a record that cannot be
// deleted keeps row, file and tile); ✗ leaves everything as it was. An
// empty gallery says so, also the moment its last drawing goes.
//
// The gallery is a virtual list: at creation only the records' ids are
// read; rows are read a block at a time near the view, and tiles exist only
// for the records in view, each with a thumbnail of its drawing decoded off
// the main thread. So a gallery of 100,000 drawings opens as fast as one of
// ten, and its memory follows the view.
//
// Everything in which the modules differ comes from a HandwritingModule;
// the module's screen class adds its arguments and the card it returns to
// (GameSence301Record, GameSence404Record). Other features hook into a
// tile through `onTileShown` (marks in the tile's overlay) and
// `onDeleteRequested` (which may ask before calling `deleteRecordOf`).
#pragma once

#include "app/SenceBase.h"
#include "data/Row.h"
#include "data/SqliteManager.h"
#include "engine/ui/Widget.h"
#include "handwriting/HandwritingModule.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class DeleteConfirmation;
class ParentGate;
class DrawingThumbnails;
class RecordTile;

namespace lark {
class Label;
class Sprite;
namespace ui {
class ListView;
}  // namespace ui
}  // namespace lark

class HandwritingRecordSence : public SenceBase {
public:
    ~HandwritingRecordSence() override;

    void keyback() override;
    bool onTouchBegan(lark::Touch* touch) override;
    void onButtonClicked(lark::Ref* sender, lark::ui::Widget::TouchEventType type);
    void onDelButtonClicked(lark::Ref* sender, lark::ui::Widget::TouchEventType type);
    // Removes the file at `path` if there is one.
    static void delFile(const std::string& path);

    // Deletes the record shown by `tile`: its row by the row's own id, then
    // its file if no other row names it; the tile becomes a gap. False (and
    // nothing changed) when the row could not be deleted.
    bool deleteRecordOf(RecordTile* tile);
    // Records in the gallery, deleted ones included (they stay as gaps).
    int recordCount() const { return static_cast<int>(recordIds.size()); }

protected:
    explicit HandwritingRecordSence(const HandwritingModule& module);
    // The card the back action returns to.
    virtual lark::Scene* cardScene() const = 0;
    // A tile has just been bound to a record (its overlay is empty).
    virtual void onTileShown(RecordTile*) {}
    // The delete button of a tile was pressed: asks with a ✓ and a ✗.
    virtual void onDeleteRequested(RecordTile* tile);

    const HandwritingModule& module;

private:
    bool build() override;
    void addRecordList();
    void addEmptyHint();
    RecordTile* newTile();
    void showTile(RecordTile* tile, int index);
    void requestDrawing(RecordTile* tile);
    // The row of the record at `index`, read with its block; nullptr when
    // the database no longer has it.
    const Row* rowAt(int index);
    void closeConfirmation();
    // Every record is gone: the hint instead of a row of gaps.
    void showEmptyState();

    lark::Sprite* backButton = nullptr;
    std::unique_ptr<SqliteManager> dbManager;
    // Newest first; the position in the gallery is the index here.
    std::vector<std::int64_t> recordIds;
    // Rows of the blocks read near the view, by index.
    std::map<int, Row> recordRows;
    std::set<int> deletedIndices;
    lark::ui::ListView* recordList = nullptr;
    lark::Label* emptyHint = nullptr;
    std::unique_ptr<DrawingThumbnails> thumbnails;
    int nextSlot = 0;
    // The question on the tile whose bin was pressed last (held while shown).
    DeleteConfirmation* confirmation = nullptr;
    ParentGate* gate = nullptr;
    // The app time at creation: the gate's sums are seeded from the time since.
    double createdAt = 0;
};
