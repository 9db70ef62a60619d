// Drives a headless app in tests the way a script does: launch an
// Application (or run a bare scene) on an assets folder and a fresh
// temporary writable folder, step virtual time, tap and drag at window
// percentages or on nodes, press back, type, go to the background and
// back, find nodes of the running scene, read the event log, take shots.
// stop() and a second launch on the same folder give a restart.
#pragma once

#include "engine/backends/headless/HeadlessHost.h"
#include "engine/core/Director.h"
#include "engine/core/EventLog.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/core/Texture.h"
#include "engine/testing/TempDir.h"

#include <memory>
#include <string>
#include <vector>

namespace lark {

class Application;

namespace testing {

class AppHarness {
public:
    explicit AppHarness(std::string assetsDir, Size windowSize = {1280, 720});
    // Stops the app and removes the temporary folder.
    ~AppHarness();
    AppHarness(const AppHarness&) = delete;
    AppHarness& operator=(const AppHarness&) = delete;

    const std::string& dataDir() const { return dataDir_; }
    // The local date the next launches start on ("YYYY-MM-DD"; "" for today).
    void setDate(std::string date) { date_ = std::move(date); }
    // The program that opens web pages from the next launch on (the system
    // browser's way); by default a page opened is only its `url` event.
    void setOpener(std::string program) { opener_ = std::move(program); }
    // Starts a new engine on the data folder and runs the app's launch.
    bool launch(Application& app);
    // Starts a new engine and runs `make()`'s scene as the first scene.
    template <typename MakeScene>
    void start(MakeScene make)
    {
        startHost();
        host_->runScene(make());
    }
    // The same, with `prepare()` run on the new engine before `make()`, and
    // the first frame shown.
    template <typename Prepare, typename MakeScene>
    void startPrepared(Prepare prepare, MakeScene make)
    {
        start([&] {
            prepare();
            return make();
        });
        frames(1);
    }
    void stop();
    bool running() const { return host_ != nullptr; }

    HeadlessHost& host() { return *host_; }
    Engine& engine() { return host_->engine(); }
    Scene* scene() { return engine().director().getRunningScene(); }

    // Whole frames for `seconds` of app time.
    void advance(double seconds) { host_->advance(seconds); }
    // Lets a 1 s transition finish.
    void settle() { advance(1.1); }
    void frames(int count);

    void tap(float xPercent, float yPercent) { host_->tap(host_->percentPoint(xPercent, yPercent)); }
    void tapAt(Vec2 windowPoint) { host_->tap(windowPoint); }
    // Taps the centre of `node`'s bounding box, as seen in the window.
    void tapNode(const Node* node);
    void drag(float x1, float y1, float x2, float y2, double seconds);
    void back() { host_->back(); }
    void type(const std::string& text) { host_->type(text); }
    void paste() { host_->paste(); }
    void background() { host_->background(); }
    void foreground() { host_->foreground(); }

    // Depth-first in the scene being shown.
    template <typename T>
    T* find() const
    {
        std::vector<T*> all = findAll<T>();
        return all.empty() ? nullptr : all.front();
    }
    template <typename T>
    std::vector<T*> findAll() const
    {
        std::vector<T*> out;
        for (Node* node : nodes())
            if (auto* typed = dynamic_cast<T*>(node)) out.push_back(typed);
        return out;
    }
    Node* findByName(const std::string& name) const;
    // Every node of that name in the scene being shown, depth-first.
    std::vector<Node*> findAllByName(const std::string& name) const;
    // The topmost node of that name that a person sees (ui::findShown), or null.
    Node* findShown(const std::string& name) const;
    // Taps the centre of the shown node `name`; false (and no tap) when none is shown.
    bool tapName(const std::string& name);
    Node* findByTag(int tag) const;

    // The event log of the current launch.
    const std::vector<EventLog::Entry>& events() { return engine().log().entries(); }
    std::vector<EventLog::Entry> eventsOf(const std::string& ev) { return engine().log().entriesOf(ev); }
    // One field of every `ev` entry, in order (the files of "music", the names of "screen"...).
    std::vector<std::string> eventValues(const std::string& ev, const std::string& field)
    {
        std::vector<std::string> values;
        for (const EventLog::Entry& entry : eventsOf(ev)) values.push_back(entry.get(field));
        return values;
    }
    // The running scene drawn into a PNG, and read back.
    bool shot(const std::string& pngPath) { return host_->shot(pngPath); }
    Image screenshot();

private:
    void startHost();
    std::vector<Node*> nodes() const;

    std::string assetsDir_, dataDir_, date_, opener_;
    Size windowSize_;
    std::unique_ptr<HeadlessHost> host_;
};

}  // namespace testing
}  // namespace lark
