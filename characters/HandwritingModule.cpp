/*
 * Holds the two data sets that set character and pinyin handwriting apart, and turns an item into
 * the names of its picture, frames and recording. The flag typed steers the lookups: without it
 * only the item's number counts, with it the type first selects a file name stem. A type with no
 * stem yields an empty name, which callers have to test before using it.
 */
#include "characters/HandwritingModule.h"

#include "app/TextUtils.h"
#include "engine/core/ConfigDictionary.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"

namespace {

// Pinyin types 1 finals, 2 initials, 3 whole syllables; nullptr otherwise.
const char* pinyinStem(int typeId)
{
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

}  // namespace

// drawingScale depends on writingArea: the tile's frame scale 0.3 divided by 0.8 is 0.375. The
// area's place at 75 and 40 percent also becomes the anchor 0.75, 0.4 of a saved drawing. Change
// these together, or old drawings no longer fit their small frames.
const HandwritingModule kCharacterHandwriting{
    .typed = false,
    .animateModel = true,
    .checksStrokes = true,
    .titleKey = "write_record",
    .writeBackground = {"game301_writebg.png", 50, 50, 1},
    .writeBackButton = {"btn_fallback3.png", 93, 90, 1},
    .modelFrame = {"game301write_demobg.png", 22, 40, 0.48f},
    .modelX = 22,
    .modelY = 40,
    .clearButton = {"game301write_btn_clear.png", 48.5f, 55, 0.4f},
    .saveButton = {"game301write_btn_save.png", 48.5f, 25, 0.4f},
    .writingArea = {"game301write_userbg.png", 75, 40, 0.8f},
    .recordBackground = "game301_recordbg.png",
    .tileButton = {"game301record_listbg.png", "game301record_listbg_light.png"},
    .deleteButton = {"game301record_list_btn_del.png", "game301record_list_btn_del_light.png"},
    .tileModelFrame = nullptr,
    .tileWritingFrame = "game301write_userbg.png",
    .drawingScale = 0.375f,
};

// Here the writing area has factor 0.75, so drawingScale is 0.3 / 0.75 = 0.4, and the anchor is
// 0.7, 0.4.
const HandwritingModule kPinyinHandwriting{
    .typed = true,
    .animateModel = false,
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
};

std::string HandwritingModule::modelImage(const HandwritingItem& item) const
{
    // A character's still model is the first frame of its animation; typeId is ignored.
    if (!typed) return composeName("game301_", item.id, "_anim1.png");
    const char* stem = pinyinStem(item.typeId);
    return stem ? composeName(stem, item.id, ".jpg") : "";
}

std::string HandwritingModule::modelFramePrefix(int id) const
{
    return composeName("game301_", id, "_anim");
}

int HandwritingModule::characterFrames(const lark::ConfigDictionary& config, int id)
{
    // A missing entry counts as 0, so the loop below does not run and no file is looked for.
    const int claimed = config.getInt(composeName("game301_anim_num_", id, ""), 0);
    const lark::Files& files = lark::Engine::current().files();
    const std::string prefix = kCharacterHandwriting.modelFramePrefix(id);
    // Counting stops at the first gap: with 5 frames claimed and frame 4 missing the result is 3,
    // even if frame 5 exists. The frames 1 to the result can therefore be played without a hole.
    int frames = 0;
    while (frames < claimed && files.isFileExist(prefix + std::to_string(frames + 1) + ".png")) ++frames;
    return frames;
}

std::string HandwritingModule::recording(const HandwritingItem& item) const
{
    if (!typed) return composeName("game301_", item.id, ".mp3");
    const char* stem = pinyinStem(item.typeId);
    return stem ? composeName(stem, item.id, "_1.mp3") : "";
}

std::string HandwritingModule::recordsQuery() const
{
    // Descending ids put the latest record first. HandwritingRecordSence::deleteRecord() picks its
    // table by the same flag, so the two choices must stay in step.
    return typed ? "select * from t_font_game404 order by id desc" : "select * from t_font_game301 order by id desc";
}
