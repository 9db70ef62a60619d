#include "LoggingBrowser.h"

#include "EngineLinks.h"
#include "EventLog.h"

namespace lark {

bool LoggingBrowser::openUrl(const std::string& address)
{
    if (EventLog* log = eventLogOr(log_)) log->write("url", {{"address", address}});
    return true;
}

}  // namespace lark
