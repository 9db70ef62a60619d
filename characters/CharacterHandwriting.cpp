/*
 * Fills in the shared handwriting screens for characters: a table of images, positions and
 * settings, plus functions that build asset names from an item's id. The names are built around
 * that id, so item 10 has the model image game301_10_anim1.png and the recording game301_10.mp3.
 * The table also carries characterFrames, which counts the model's frames using the same prefix
 * that the table hands out.
 */
#include "characters/CharacterHandwriting.h"

#include "app/ModuleTable.h"
#include "app/SettingsKeys.h"
#include "app/TextUtils.h"
#include "engine/core/ConfigDictionary.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"

namespace {

std::string modelImage(const HandwritingItem& item)
{
    return composeName("game301_", item.id, "_anim1.png");
}

std::string recording(const HandwritingItem& item)
{
    return composeName("game301_", item.id, ".mp3");
}

std::string modelFramePrefix(int id)
{
    return composeName("game301_", id, "_anim");
}

}  // namespace

// Designated initialisers must stay in the order in which HandwritingModule declares its fields.
// modelX and modelY repeat the position in modelFrame, 22 and 40, so move them together.
const HandwritingModule kCharacterHandwriting{
    .drawings = module_table::entry("characters").drawings,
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
    .againButton = {"game301write_btn_again.png", 48.5f, 40, 0.4f},
    .outlineSwitch = {"game301write_btn_outline.png", 48.5f, 70, 0.4f},
    .outlineOffImage = "game301write_btn_outline_off.png",
    .outlineSetting = settings_keys::outlineGame301,
    .recordBackground = "game301_recordbg.png",
    .tileButton = {"game301record_listbg.png", "game301record_listbg_light.png"},
    .deleteButton = {"game301record_list_btn_del.png", "game301record_list_btn_del_light.png"},
    .tileModelFrame = nullptr,
    .tileWritingFrame = "game301write_userbg.png",
    .drawingScale = 0.375f,
    .modelImage = modelImage,
    .recording = recording,
    .modelFramePrefix = modelFramePrefix,
    .modelFrames = characterFrames,
    .learnedAs = "game301",
};

// A missing or negative count gives 0 frames. With 5 claimed and frame 3 absent the result is 2,
// even if frames 4 and 5 exist.
int characterFrames(const lark::ConfigDictionary& config, int id)
{
    const int claimed = config.getInt(composeName("game301_anim_num_", id, ""), 0);
    const lark::Files& files = lark::Engine::current().files();
    const std::string prefix = modelFramePrefix(id);
    int frames = 0;
    while (frames < claimed && files.isFileExist(prefix + std::to_string(frames + 1) + ".png")) ++frames;
    return frames;
}
