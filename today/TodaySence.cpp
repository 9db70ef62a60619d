/*
 * Shows the day's path as a row of balls and sends the child to the screen behind each. build
 * loads the path stored for the date or makes a new one, draws the stops and counts those the
 * records show as done, so the stars are worked out anew each time the screen is built. Touches
 * find their stop by position in stopNodes, which runs parallel to plan.stops. Opening a stop
 * starts a side trip with this screen as its way back, and keyback ends it.
 */
#include "today/TodaySence.h"

#include "app/ModuleRegistry.h"
#include "app/Shell.h"
#include "app/SideTrip.h"
#include "data/LearnedRecords.h"
#include "data/ResourcesDbSqliteManager.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Input.h"
#include "engine/core/Label.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/Sprite.h"
#include "engine/ui/TextFloor.h"

namespace {

constexpr const char* kPathKey = "todayPath";
// Holds the date last celebrated instead of a flag, so a new day's path can celebrate without a
// reset.
constexpr const char* kCelebratedKey = "todayCelebrated";
constexpr lark::Color3B kInk{60, 50, 90};
// The stops along a gentle wave, left to right (x %, y % of the window).
constexpr float kStopX[] = {14, 32, 50, 68, 86};
// addStop indexes both arrays unchecked, so they need an entry for each of the TodayPlan::kStops
// stops.
constexpr float kStopY[] = {52, 62, 48, 62, 52};

const char* moduleOf(TodayStop::Kind kind)
{
    switch (kind) {
        case TodayStop::Kind::Hear:
        case TodayStop::Kind::Recite:
            return "recite";
        case TodayStop::Kind::Write:
            return "characters";
        case TodayStop::Kind::Pinyin:
            return "pinyin";
    }
    return "";
}

// The path stored for today, or a new one made and stored.
TodayPlan planOfToday(const LearnedRecords& records)
{
    lark::Engine& engine = lark::Engine::current();
    const std::string today = engine.localDate();
    TodayPlan plan;
    // A missing, malformed or older path falls through to a new one. Storing that at once keeps
    // the stops the same all day while the records they were picked from change.
    if (TodayPlan::read(engine.settings().getStringForKey(kPathKey, ""), plan) && plan.date == today) return plan;
    ResourcesDbSqliteManager poems;
    plan = TodayPlan::make(today, records, poems);
    engine.settings().setStringForKey(kPathKey, plan.stored());
    return plan;
}

}  // namespace

bool TodaySence::build()
{
    const LearnedRecords records;
    plan = planOfToday(records);
    addBackground("menubg.png", false);
    lark::Sprite* panel = addSprite("panel_bg.png", 50, 45, 1, 0, false);
    stretchToWindow(panel, 1.9f, 1.15f);  // below the back button
    panel->setName("today.panel");
    lark::Label* title = addLabel("今日练习", 30, 50, 71, 1, 2, kInk);
    lark::ui::TextFloor::raiseToReadable(*title, winSize);
    title->setName("today.title");
    backButton = addSprite("btn_fallback.png", 92, 90, 0.9f, 3, false);
    backButton->setName("back");
    int done = 0;
    for (int i = 0; i < static_cast<int>(plan.stops.size()); ++i) {
        const bool isDone = plan.done(plan.stops[i], records);
        done += isDone;
        addStop(i, isDone);
    }
    lark::Engine::current().log().write("today", {{"stops", static_cast<int>(plan.stops.size())}, {"done", done}});
    celebrateOnce(done);
    return true;
}

std::string TodaySence::labelOf(const TodayStop& stop) const
{
    switch (stop.kind) {
        case TodayStop::Kind::Hear:
            return "听 " + stop.title;
        case TodayStop::Kind::Recite:
            return "背 " + stop.title;
        case TodayStop::Kind::Write:
            // Card 12, for example, takes its character from the text game301_zi_12.
            return "写 " + text("game301_zi_" + stop.item);
        case TodayStop::Kind::Pinyin:
            return "拼音卡";
    }
    return "";
}

void TodaySence::addStop(int index, bool done)
{
    const TodayStop& stop = plan.stops[index];
    const std::string number = std::to_string(index + 1);
    lark::Sprite* ball =
        addSprite(done ? "ball_selected.png" : "ball.png", kStopX[index], kStopY[index], 2.2f, 2, false);
    ball->setName("today.stop." + number);
    // Must be added in index order, since onTouchBegan uses the node's position to pick the stop.
    stopNodes.push_back(ball);
    lark::Label* label = addLabel(labelOf(stop), 18, kStopX[index], kStopY[index] - 14, 1, 2, kInk);
    lark::ui::TextFloor::raiseToReadable(*label, winSize);
    label->setName("today.label." + number);
    if (done) {
        lark::Sprite* star = addSprite("game301write_star.png", kStopX[index], kStopY[index], 0.7f, 3, false);
        star->setName("today.star." + number);
    }
}

// All five done shows the praise each time, the stars burst only the first.
void TodaySence::celebrateOnce(int done)
{
    // Without the empty check, 0 done of 0 stops would pass as a finished path.
    if (done < static_cast<int>(plan.stops.size()) || plan.stops.empty()) return;
    lark::Label* praise = addLabel("今天的练习都做完了！", 24, 50, 28, 1, 3, {232, 74, 60});
    lark::ui::TextFloor::raiseToReadable(*praise, winSize);
    praise->setName("today.celebration");
    lark::SettingsStore& settings = lark::Engine::current().settings();
    if (settings.getStringForKey(kCelebratedKey, "") == plan.date) return;
    // Once the date is stored, building the screen again that day shows the praise without the
    // burst.
    settings.setStringForKey(kCelebratedKey, plan.date);
    lark::Engine::current().log().write("today_celebrated", {{"date", plan.date}});
    runAnimOnce("star_ani", 4, 50, 50, 1.5f, 0.15f);
}

// Back is tried first, then the stops in order, and the first hit wins. The result is true even
// when nothing is hit.
bool TodaySence::onTouchBegan(lark::Touch* touch)
{
    const lark::Vec2 point = touch->getLocation();
    if (lark::hitTest(backButton, point)) {
        keyback();
        return true;
    }
    for (std::size_t i = 0; i < stopNodes.size(); ++i)
        if (lark::hitTest(stopNodes[i], point)) {
            open(plan.stops[i]);
            return true;
        }
    return true;
}

void TodaySence::open(const TodayStop& stop)
{
    const module_registry::ItemVisit visit = module_registry::itemVisitOf(moduleOf(stop.kind));
    // A tap on a blank stop, or on one whose module cannot open an item, does nothing and makes no
    // sound.
    if (!visit.open || stop.item.empty()) return;
    playButtonSound();
    // The trip is set up before the scene is replaced, with createScene as the way back to a newly
    // built path.
    side_trip::start(lark::Engine::current(), visit.screens, &TodaySence::createScene);
    replaceScene(lark::Transition::Kind::Fade, visit.open(stop.item));
}

void TodaySence::keyback()
{
    side_trip::end(lark::Engine::current());
    backToModuleSelection(lark::Transition::Kind::FadeDownTiles);
}
