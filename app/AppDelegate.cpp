/*
 * Runs the app's launch and its moves to the background and back, each time through the current
 * engine. Launch must set up the settings before anything that reads them, and starts the first
 * scene last.
 */
#include "app/AppDelegate.h"

#include "app/LoadingSence.h"
#include "app/Profiles.h"
#include "app/RestKeeper.h"
#include "app/SoundSwitch.h"
#include "engine/core/ConfigDictionary.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"

bool AppDelegate::applicationDidFinishLaunching()
{
    lark::Engine& engine = lark::Engine::current();
    // A missing or malformed file leaves every text empty; launching goes on.
    engine.config().loadFile(engine.files().fullPathForFilename("strings.plist"));
    Profiles::install(engine);
    rest_keeper::start(engine);
    // Reads engine.settings(), so it comes after the install above.
    SoundSwitch(engine.settings(), engine.audioMute()).apply();
    lark::Director& director = engine.director();
    director.setDisplayStats(false);
    director.setAnimationInterval(0.025f);
    director.runWithScene(LoadingSence::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground()
{
    lark::Engine& engine = lark::Engine::current();
    // The system may end a process in the background without another call, so this is written now.
    rest_keeper::writeUse(engine);
    engine.director().stopAnimation();
}

void AppDelegate::applicationWillEnterForeground()
{
    lark::Engine::current().director().startAnimation();
}
