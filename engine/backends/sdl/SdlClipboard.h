// The desktop's clipboard through SDL (the video subsystem must be up).
#pragma once

#include "engine/core/Clipboard.h"

namespace lark {

class SdlClipboard : public Clipboard {
public:
    std::string text() override;
    void setText(const std::string& utf8) override;
};

}  // namespace lark
