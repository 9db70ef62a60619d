// A clipboard that only this process sees: the engine's own when the host
// gives none, filled by tests as a user's copy would.
#pragma once

#include "engine/core/Clipboard.h"

namespace lark {

class MemoryClipboard : public Clipboard {
public:
    std::string text() override { return text_; }
    void setText(const std::string& utf8) override { text_ = utf8; }

private:
    std::string text_;
};

}  // namespace lark
