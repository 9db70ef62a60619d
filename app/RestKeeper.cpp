#include "app/RestKeeper.h"

#include "app/RestSence.h"
#include "app/SettingsKeys.h"
#include "data/LearnedRecords.h"
#include "engine/core/Director.h"
#include "engine/core/Engine.h"
#include "engine/core/EventLog.h"
#include "engine/core/Files.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SettingsStore.h"

#include <map>
#include <memory>
#include <string>

namespace rest_keeper {
namespace {

constexpr int kWriteSeconds = 60;

// The overlay belongs to the scene it shows over; the keeper knows only
// what shows and for how long, and finds the overlay by its name.
class Keeper : public std::enable_shared_from_this<Keeper> {
public:
    explicit Keeper(lark::Engine& engine) : engine_(engine), countedAt_(engine.director().getTime()) { follow(); }

    void tick()
    {
        account();
        follow();
        lark::Scene* scene = engine_.director().getRunningScene();
        if (!scene) return;
        if (showing_ != Showing::Nothing) {
            keepOverlay(scene);
            return;
        }
        if (unwritten_ >= kWriteSeconds) write();
        ++sinceRest_;
        const int restMinutes = engine_.settings().getIntegerForKey(settings_keys::restMinutes, kRestDefaultMinutes);
        const int limit = limitMinutes();
        if (limit > 0 && useToday() >= limit * 60) {
            write();  // a relaunch the same day finds the day used up
            showing_ = Showing::GoodNight;
            keepOverlay(scene);
            engine_.log().write("limit", {{"minutes", limit}});
        } else if (restMinutes > 0 && sinceRest_ >= restMinutes * 60) {
            showing_ = Showing::Rest;
            restLeft_ = kRestSeconds;
            keepOverlay(scene);
            engine_.log().write("rest", {{"minutes", restMinutes}});
        }
    }

    // Everything counted so far, written to the child and the date it
    // belongs to: as the app leaves the foreground, quits or changes child.
    void writeNow()
    {
        account();
        follow();
        write();
    }

private:
    enum class Showing { Nothing, Rest, GoodNight };

    int extraToday()
    {
        lark::SettingsStore& settings = engine_.settings();
        const bool extendedToday = settings.getStringForKey(settings_keys::limitExtraDate, "") == useDate_;
        return extendedToday ? settings.getIntegerForKey(settings_keys::limitExtraMinutes, 0) : 0;
    }

    int limitMinutes()
    {
        const int limit = engine_.settings().getIntegerForKey(settings_keys::limitMinutes, 0);
        return limit > 0 ? limit + extraToday() : 0;
    }

    // The app time since the last count is use of the child and date of
    // that count, unless a rest or good-night screen showed meanwhile.
    void account()
    {
        const double now = engine_.director().getTime();
        if (showing_ == Showing::Nothing && now > countedAt_) unwritten_ += now - countedAt_;
        countedAt_ = now;
    }

    // Use from here on belongs to the child and date now current: what the
    // previous ones had is written first. Part of a second left over is
    // dropped, so no child or date gets more than the time that passed.
    void follow()
    {
        const std::string folder = engine_.files().getUserPath(), date = engine_.localDate();
        if (folder == useFolder_ && date == useDate_) return;
        write();
        unwritten_ = 0;
        if (folder != useFolder_ && !useFolder_.empty()) {
            sinceRestOf_[useFolder_] = sinceRest_;
            sinceRest_ = sinceRestOf_[folder];
        }
        useFolder_ = folder;
        useDate_ = date;
        countedToday_ = LearnedRecords(folder).useOn(date);
    }

    // Whole seconds only, each once: what a write did not store is not
    // tried again, but still counts towards the day's limit in this run.
    void write()
    {
        const int seconds = static_cast<int>(unwritten_);
        if (seconds <= 0 || useFolder_.empty()) return;
        unwritten_ -= seconds;
        LearnedRecords(useFolder_).addUse(useDate_, seconds);
        countedToday_ += seconds;
    }

    double useToday() const { return countedToday_ + unwritten_; }

    const char* overlayName() const
    {
        return showing_ == Showing::Rest ? RestSence::kNodeName : GoodNightSence::kNodeName;
    }

    // Shown over the running screen; a screen change beneath takes it along,
    // and it comes back over the new one with the time it had left.
    void keepOverlay(lark::Scene* scene)
    {
        if (showing_ == Showing::Rest && restLeft_-- <= 0) {
            endOverlay(scene);
            return;
        }
        if (scene->getChildByName(overlayName())) return;
        RestOverlay* overlay = nullptr;
        if (showing_ == Showing::Rest)
            overlay = RestSence::create();
        else
            overlay = GoodNightSence::create();
        if (!overlay) return;
        overlay->setOnGatePassed([weak = weak_from_this()] {
            if (auto keeper = weak.lock()) keeper->gatePassed();
        });
        overlay->showOver(scene);
    }

    void gatePassed()
    {
        if (showing_ == Showing::GoodNight) {
            const int extra = extraToday();
            engine_.settings().setStringForKey(settings_keys::limitExtraDate, useDate_);
            engine_.settings().setIntegerForKey(settings_keys::limitExtraMinutes, extra + kExtraMinutes);
        }
        // Not from inside the gate's own handler: the next second takes it away.
        showing_ = Showing::Rest;
        restLeft_ = 0;
    }

    void endOverlay(lark::Scene* scene)
    {
        for (const char* name : {RestSence::kNodeName, GoodNightSence::kNodeName})
            if (auto* overlay = dynamic_cast<RestOverlay*>(scene->getChildByName(name))) overlay->dismiss();
        showing_ = Showing::Nothing;
        sinceRest_ = 0;
    }

    lark::Engine& engine_;
    Showing showing_ = Showing::Nothing;
    int restLeft_ = 0;
    int sinceRest_ = 0;
    // Each child's use since the launch or their last rest.
    std::map<std::string, int> sinceRestOf_;
    std::string useFolder_, useDate_;
    // The day's use as the records held it when the child or date began, and
    // every whole second counted since.
    int countedToday_ = 0;
    double countedAt_ = 0, unwritten_ = 0;
};

// The keeper of the run, which writes what it counted as the engine goes.
struct Running {
    std::shared_ptr<Keeper> keeper;
    ~Running()
    {
        if (keeper) keeper->writeNow();
    }
};

}  // namespace

void start(lark::Engine& engine)
{
    auto keeper = std::make_shared<Keeper>(engine);
    engine.state<Running>().keeper = keeper;
    engine.scheduler().schedule(
        nullptr, [keeper](float) { keeper->tick(); }, 1.0f, "rest_keeper");
}

void writeUse(lark::Engine& engine)
{
    if (const auto& keeper = engine.state<Running>().keeper) keeper->writeNow();
}

}  // namespace rest_keeper
