// The drawing records, shared by the character and the pinyin module: every
// saved drawing of the module, newest first, as a horizontal row of tiles
// with the record's title, the model practised and the drawing inside a
// small copy of the writing area. A tap speaks the tile's item; the delete
// button asks first, with a ✓ and a ✗ on the tile: only ✓ removes the
// record, then its file, and hides the tile (a record that cannot be
// deleted keeps row, file and tile); ✗ leaves everything as it was.
//
// Drawings are decoded only for the tiles in view, at most one a frame, and
// released again when their tile scrolls out of it, so a gallery of a
// thousand drawings opens quickly and stays small.
//
// Everything in which the modules differ comes from a HandwritingModule;
// the module's screen class adds its arguments and the card it returns to
// (GameSence301Record, GameSence404Record).
#pragma once

#include "app/SenceBase.h"
#include "characters/HandwritingModule.h"
#include "data/Row.h"
#include "engine/ui/Widget.h"

#include <map>
#include <memory>
#include <string>

class DeleteConfirmation;
class RecordTile;
class SqliteManager;

namespace lark {
class Sprite;
namespace ui {
class Layout;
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

protected:
    explicit HandwritingRecordSence(const HandwritingModule& module);
    // The card the back action returns to.
    virtual lark::Scene* cardScene() const = 0;

private:
    bool build() override;
    void addRecordList();
    void addTile(int tileNumber, const Row& row);
    void addTileSprite(lark::ui::Layout* tile, const std::string& image, float x, float y, float scale);
    void placeDrawing(RecordTile* tile);
    const Row* rowOf(lark::Ref* sender) const;
    bool deleteRecord(int id);
    // Shows the ✓/✗ question on the tile (one tile asks at a time).
    void askBeforeDeleting(int tileNumber);
    void closeConfirmation();
    void deleteTile(int tileNumber);
    // Loads the drawing of one tile in view and releases those out of it.
    void refreshDrawings();

    const HandwritingModule& module;
    lark::Sprite* backButton = nullptr;
    std::unique_ptr<SqliteManager> dbManager;
    Rows records;
    std::map<int, Row> recordRows;
    std::map<int, RecordTile*> recordTiles;
    lark::ui::ListView* recordList = nullptr;
    // The question shown, retained while it is (its tile may go first).
    DeleteConfirmation* confirmation = nullptr;
};
