#include "AppDelegate.h"

#include "ConfigDictionary.h"
#include "Director.h"
#include "Engine.h"
#include "Files.h"
#include "LoadingSence.h"

bool AppDelegate::applicationDidFinishLaunching()
{
    lark::Engine& engine = lark::Engine::current();
    // A missing or malformed file leaves every text empty; launching goes on.
    engine.config().loadFile(engine.files().fullPathForFilename("strings.plist"));
    lark::Director& director = engine.director();
    director.setDisplayStats(false);
    director.setAnimationInterval(0.025f);
    director.runWithScene(LoadingSence::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    lark::Engine::current().director().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground()
{
    lark::Engine::current().director().startAnimation();
}
