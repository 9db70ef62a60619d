// The desktop browser: starts the system opener (xdg-open) on the address
// as a plain argument, without a shell, and only for http and https
// addresses, so no address can run a command. Writes the `url` event too.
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
    // False when the address is refused or the opener cannot be started.
    bool openUrl(const std::string& address) override;
    static bool isWebAddress(const std::string& address);

private:
    EventLog* log_;
    std::string opener_;
};

}  // namespace lark
