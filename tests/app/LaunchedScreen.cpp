/*
 * Brings a started engine to the state that later screens expect after loading; each file is
 * looked for before it is loaded, so a test may run on assets that hold only some of them.
 */
#include "tests/app/LaunchedScreen.h"

#include "app/LoadingSence.h"
#include "engine/core/ConfigDictionary.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/TextureCache.h"

namespace app_test {

void prepareAsLaunched(lark::Engine& engine)
{
    engine.director().setAnimationInterval(0.025f);
    lark::Files& files = engine.files();
    if (files.isFileExist("strings.plist")) engine.config().loadFile(files.fullPathForFilename("strings.plist"));
    for (const std::string& image : LoadingSence::preloadList())
        if (files.isFileExist(image)) engine.textures().addImage(image);
}

}  // namespace app_test
