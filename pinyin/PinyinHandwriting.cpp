/*
 * Supplies the shared handwriting screens with the pinyin module's layout, images and asset names.
 * The two callbacks build a file name from an item's type and number, and give an empty name for
 * an unknown type.
 */
#include "pinyin/PinyinHandwriting.h"

#include "app/ModuleTable.h"
#include "app/TextUtils.h"

namespace {

// Pinyin types 1 finals, 2 initials, 3 whole syllables; nullptr otherwise.
const char* pinyinStem(int typeId)
{
    // The stems match the prefixes in PinyinType's table, so practice uses the same assets as the
    // card.
    switch (typeId) {
        case 1:
            return "game404_ym";
        case 2:
            return "game404_sm";
        case 3:
            return "game404_zt";
        default:
            return nullptr;
    }
}

std::string modelImage(const HandwritingItem& item)
{
    const char* stem = pinyinStem(item.typeId);
    return stem ? composeName(stem, item.id, ".jpg") : "";
}

// Item 5 of type 2 gives game404_sm5_1.mp3, the recording the card plays for its item picture.
std::string recording(const HandwritingItem& item)
{
    const char* stem = pinyinStem(item.typeId);
    return stem ? composeName(stem, item.id, "_1.mp3") : "";
}

}  // namespace

// The designated initializers have to keep the order in which HandwritingModule declares its
// fields.
const HandwritingModule kPinyinHandwriting{
    .drawings = module_table::entry("pinyin").drawings,
    .checksStrokes = false,
    .titleKey = "write_record2",
    .writeBackground = {"game404writebg.png", 50, 50, 1},
    .writeBackButton = {"btn_fallback.png", 93, 90, 1},
    .modelFrame = {"game404write_demobg.png", 22, 48, 0.7f},
    .modelX = 22,
    .modelY = 48,
    .clearButton = {"game404write_btn_clear.png", 14, 10, 0.45f},
    .saveButton = {"game404write_btn_save.png", 30, 10, 0.45f},
    .writingArea = {"game404write_userbg.png", 70, 40, 0.75f},
    .recordBackground = "game404recordbg.png",
    .tileButton = {"game404record_listbg.png", "game404record_listbg_light.png"},
    .deleteButton = {"game404record_list_btn_del.png", "game404record_list_btn_del_light.png"},
    .tileModelFrame = "game404write_demobg.png",
    .tileWritingFrame = "game404write_userbg.png",
    .drawingScale = 0.4f,
    .modelImage = modelImage,
    .recording = recording,
    .learnedAs = "game404",
};
