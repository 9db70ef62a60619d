// What both hosts are started with, and the services they fill in when the
// caller gives none: files on the assets and data folders, the settings
// store in the data folder, the HTTP client (whose answers a headless frame
// waits for), the host bridge, a browser (the system one on the desktop, a
// logging one headless; the system one on both when an opener program is
// named) and on the desktop the system clipboard.
#pragma once

#include "engine/core/Engine.h"
#include "engine/core/Geometry.h"
#include "engine/core/Renderer.h"
// EngineServices holds these by value: its users need them complete.
#include "engine/core/Audio.h"
#include "engine/core/Browser.h"
#include "engine/core/Clipboard.h"
#include "engine/core/Files.h"
#include "engine/core/HostBridge.h"
#include "engine/core/HttpClient.h"
#include "engine/core/SettingsStore.h"

#include <string>

namespace lark {

struct HostOptions {
    Size size{1280, 720};
    std::string assetsDir = ".";
    std::string dataDir;
    // The local date the run starts on; empty: today (headless, the date at
    // the start; on the desktop, the wall clock's as it goes).
    std::string date = {};
    std::string opener = {};  // the program that opens web pages; empty: the host's own way
};

EngineServices completeServices(const HostOptions& options, EngineServices services, bool desktop);

}  // namespace lark
