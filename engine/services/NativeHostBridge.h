// The desktop and headless host: the consent answer is only the `host`
// event.
#pragma once

#include "engine/core/HostBridge.h"

namespace lark {

class EventLog;

class NativeHostBridge : public HostBridge {
public:
    // Null means the running engine's log.
    explicit NativeHostBridge(EventLog* log = nullptr) : log_(log) {}
    void isUserAgreeYszc(bool agreed) override;

private:
    EventLog* log_;
};

}  // namespace lark
