// Opens a web address in the system browser.
#pragma once

#include <string>

namespace lark {

class Browser {
public:
    virtual ~Browser() = default;
    virtual bool openUrl(const std::string& address) = 0;
};

}  // namespace lark
