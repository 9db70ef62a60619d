// The headless browser: a page opened is only the `url` event.
#pragma once

#include "engine/core/Browser.h"

namespace lark {

class EventLog;

class LoggingBrowser : public Browser {
public:
    // Null means the running engine's log.
    explicit LoggingBrowser(EventLog* log = nullptr) : log_(log) {}
    using Browser::openUrl;
    bool openUrl(const std::string& address, Failed failed) override;

private:
    EventLog* log_;
};

}  // namespace lark
