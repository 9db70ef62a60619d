/*
 * Records the consent answer as an event holding the method name and value; without a log nothing
 * happens.
 */
#include "engine/services/NativeHostBridge.h"

#include "engine/core/EventLog.h"
#include "engine/services/EngineLinks.h"

namespace lark {

void NativeHostBridge::isUserAgreeYszc(bool agreed)
{
    if (EventLog* log = eventLogOr(log_))
        log->write("host", {{"method", std::string("isUserAgreeYszc")}, {"value", agreed}});
}

}  // namespace lark
