#include "engine/services/SystemBrowser.h"

#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <thread>

#include "engine/core/EventLog.h"
#include "engine/services/EngineLinks.h"

extern char** environ;

namespace lark {

namespace {

bool startsWithNoCase(const std::string& text, const std::string& prefix)
{
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(),
                      [](char lower, char c) { return std::tolower(static_cast<unsigned char>(c)) == lower; });
}

}  // namespace

bool SystemBrowser::isWebAddress(const std::string& address)
{
    bool printable = std::all_of(address.begin(), address.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte > 0x20 && byte != 0x7f;
    });
    bool web = startsWithNoCase(address, "http://") || startsWithNoCase(address, "https://");
    return printable && web && address.find("://") + 3 < address.size();
}

bool SystemBrowser::openUrl(const std::string& address)
{
    if (EventLog* log = eventLogOr(log_)) log->write("url", {{"address", address}});
    if (!isWebAddress(address)) return false;
    std::string program = opener_, argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ) != 0) return false;
    // The opener returns soon after handing over; reap it off the main thread.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

}  // namespace lark
