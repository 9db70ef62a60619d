/*
 * Stands in for a browser: the address goes to the log, and the call reports success even without
 * one.
 */
#include "engine/services/LoggingBrowser.h"

#include "engine/core/EventLog.h"
#include "engine/services/EngineLinks.h"

namespace lark {

bool LoggingBrowser::openUrl(const std::string& address, Failed)
{
    if (EventLog* log = eventLogOr(log_)) log->write("url", {{"address", address}});
    return true;
}

}  // namespace lark
