// What both hosts are started with, and the services they fill in when the
// caller gives none: files on the assets and data folders, the settings
// store in the data folder, the HTTP client, the host bridge, a browser
// (the system one on the desktop, a logging one headless).
#pragma once

#include "core/Engine.h"
#include "core/Geometry.h"
#include "core/Renderer.h"
// EngineServices holds these by value: its users need them complete.
#include "services/Audio.h"
#include "services/Browser.h"
#include "services/Files.h"
#include "services/HostBridge.h"
#include "services/HttpClient.h"
#include "services/SettingsStore.h"

#include <string>

namespace lark {

struct HostOptions {
    Size size{1280, 720};
    std::string assetsDir = ".";
    std::string dataDir;
};

EngineServices completeServices(const HostOptions& options, EngineServices services, bool desktop);

}  // namespace lark
