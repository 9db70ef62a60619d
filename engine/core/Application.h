// The application object the host calls at its four moments.
#pragma once

#include <array>

namespace lark {

class Application {
public:
    virtual ~Application() = default;
    // red, green, blue, alpha, depth, stencil bits, multisampling count.
    virtual std::array<int, 7> glContextAttrs() const = 0;
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
};

}  // namespace lark
