// Today's practice: the path of five stops (TodayPlan) for the current
// child, each opening the screen that does it and back here, a star on each
// stop done, and a small celebration the first time all five are done on
// a date.
#pragma once

#include "app/Sence.h"
#include "today/TodayPlan.h"

#include <vector>

namespace lark {
class Node;
}

class TodaySence : public Sence<TodaySence> {
public:
    static constexpr const char* kClassName = "TodaySence";
    static lark::Scene* createScene() { return sceneWithNewScreen(); }
    void keyback() override;
    bool onTouchBegan(lark::Touch* touch) override;

private:
    friend class Sence<TodaySence>;
    TodaySence() : Sence(Setup{}) {}
    bool build() override;
    void addStop(int index, bool done);
    std::string labelOf(const TodayStop& stop) const;
    void celebrateOnce(int done);
    void open(const TodayStop& stop);

    TodayPlan plan;
    std::vector<lark::Node*> stopNodes;
    lark::Node* backButton = nullptr;
};
