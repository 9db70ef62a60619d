// Opens a web address in the system browser. The opening can also fail
// afterwards, once the opener has had its say: `failed` then runs on the
// main thread (at most once; never when the page was opened).
#pragma once

#include <functional>
#include <string>

namespace lark {

class Browser {
public:
    using Failed = std::function<void()>;

    virtual ~Browser() = default;
    // False when the address cannot be opened at all.
    virtual bool openUrl(const std::string& address, Failed failed) = 0;
    bool openUrl(const std::string& address) { return openUrl(address, {}); }
};

}  // namespace lark
