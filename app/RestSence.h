// The rest reminder: "休息一下，看看远处吧" over the screen the child is on,
// for a minute (RestKeeper ends it), or until a grown-up passes the gate.
#pragma once

#include "app/RestOverlay.h"
#include "app/Sence.h"

class RestSence : public Sence<RestSence, RestOverlay> {
public:
    static constexpr const char* kClassName = "RestSence";
    static constexpr const char* kNodeName = "rest";

private:
    friend class Sence<RestSence, RestOverlay>;
    RestSence() = default;
    bool build() override;
};

// The day's time is up: a good-night screen over the screen the child is
// on; the gate gives 15 more minutes.
class GoodNightSence : public Sence<GoodNightSence, RestOverlay> {
public:
    static constexpr const char* kClassName = "GoodNightSence";
    static constexpr const char* kNodeName = "goodnight";

private:
    friend class Sence<GoodNightSence, RestOverlay>;
    GoodNightSence() = default;
    bool build() override;
};
