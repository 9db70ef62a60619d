// The host activity that receives the user's consent answer.
#pragma once

namespace lark {

class HostBridge {
public:
    virtual ~HostBridge() = default;
    // Calls the host's isUserAgreeYszc(agreed); failures are silent.
    virtual void isUserAgreeYszc(bool agreed) = 0;
};

}  // namespace lark
