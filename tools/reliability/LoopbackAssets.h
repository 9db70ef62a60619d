// A shadow of an assets folder for unattended runs: every entry is a
// symbolic link to the original except "app_config.plist", whose
// "service_base_url" points at the loopback (port 9, nobody listens), so
// that form posts of random or killed runs never leave the machine.
#pragma once

#include "engine/testing/TempDir.h"

#include <string>

namespace reliability {

class LoopbackAssets {
public:
    // Throws std::runtime_error when `assetsDir` cannot be read.
    explicit LoopbackAssets(const std::string& assetsDir);
    const std::string& dir() const { return shadow_.path(); }

private:
    lark::testing::TempDir shadow_;
};

}  // namespace reliability
