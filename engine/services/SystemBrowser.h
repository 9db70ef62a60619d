// The desktop browser: starts the system opener (xdg-open) on the address
// as a plain argument, without a shell, and only for http and https
// addresses, so no address can run a command. Writes the `url` event too.
// An opener that exits with a failure within kVerdictSeconds could not
// open the page (xdg-open with no browser, no network); one that is still
// running then, or exits cleanly, has opened it.
#pragma once

#include "engine/core/Browser.h"

namespace lark {

class EventLog;

class SystemBrowser : public Browser {
public:
    explicit SystemBrowser(EventLog* log = nullptr, std::string opener = "xdg-open")
        : log_(log), opener_(std::move(opener))
    {
    }
    static constexpr double kVerdictSeconds = 5;

    using Browser::openUrl;
    // False when the address is refused or the opener cannot be started;
    // `failed` runs when the opener then fails (on the main thread, through
    // the running engine's work tracker; without an engine, on the thread
    // that watched the opener).
    bool openUrl(const std::string& address, Failed failed) override;
    static bool isWebAddress(const std::string& address);

private:
    EventLog* log_;
    std::string opener_;
};

}  // namespace lark
