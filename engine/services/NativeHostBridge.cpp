#include "NativeHostBridge.h"

#include "EngineLinks.h"
#include "EventLog.h"

namespace lark {

void NativeHostBridge::isUserAgreeYszc(bool agreed)
{
    if (EventLog* log = eventLogOr(log_))
        log->write("host", {{"method", std::string("isUserAgreeYszc")}, {"value", agreed}});
}

}  // namespace lark
