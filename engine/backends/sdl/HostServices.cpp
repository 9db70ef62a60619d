/*
 * Completes a set of services: what the caller passed in is kept, and empty slots get defaults
 * chosen by the options and the desktop flag, though a headless run gets no clipboard. The files
 * come before the settings store, whose default lives in the writable path they give.
 */
#include "engine/backends/sdl/HostServices.h"

#include "engine/backends/sdl/SdlClipboard.h"
#include "engine/core/LocalDate.h"

#include "engine/services/CurlHttpClient.h"
#include "engine/services/LoggingBrowser.h"
#include "engine/services/NativeHostBridge.h"
#include "engine/services/SqliteSettingsStore.h"
#include "engine/services/SystemBrowser.h"

namespace lark {

EngineServices completeServices(const HostOptions& options, EngineServices services, bool desktop)
{
    if (!services.files) services.files = std::make_unique<Files>(options.assetsDir, options.dataDir);
    if (!services.settings)
        services.settings = std::make_unique<SqliteSettingsStore>(services.files->getWritablePath());
    // Headless, a request's answer is met in the frame after it, every run.
    if (!services.http) services.http = std::make_unique<CurlHttpClient>(nullptr, nullptr, !desktop);
    if (!services.browser) {
        if (!options.opener.empty())
            services.browser = std::make_unique<SystemBrowser>(nullptr, options.opener);
        else if (desktop)
            services.browser = std::make_unique<SystemBrowser>();
        else
            services.browser = std::make_unique<LoggingBrowser>();
    }
    if (!services.host) services.host = std::make_unique<NativeHostBridge>();
    // A date from the options is used in both modes. Without one, a headless run is pinned to the
    // day it starts on, while the desktop's stays empty.
    if (services.startDate.empty())
        services.startDate = desktop || !options.date.empty() ? options.date : local_date::wallClockDate();
    if (desktop && !services.clipboard) services.clipboard = std::make_unique<SdlClipboard>();
    return services;
}

}  // namespace lark
