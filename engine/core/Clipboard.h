// The system clipboard's text, as the host provides it: the desktop's
// through SDL, a plain in-memory one otherwise (headless runs and tests,
// which fill it themselves). Text boxes paste from it.
#pragma once

#include <string>

namespace lark {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    // UTF-8 as the system holds it (any bytes; readers check it); "" when empty.
    virtual std::string text() = 0;
    virtual void setText(const std::string& utf8) = 0;
};

}  // namespace lark
