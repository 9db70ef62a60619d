// The engine context: owns the director, scheduler, action manager, input
// dispatcher, texture cache, autorelease pool, event log, work tracker, the
// audio mute and the services a backend provides. Screens reach it through
// Engine::current(), which the host sets while it runs (tests make their
// own Engine and set it).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

namespace lark {

class ActionManager;
class AudioEngine;
class AudioMute;
class AutoreleasePool;
class Browser;
class Clipboard;
class ConfigDictionary;
class Director;
class EventDispatcher;
class EventLog;
class Files;
class HostBridge;
class HttpClient;
class Renderer;
class Scheduler;
class SettingsStore;
class SimpleAudioPlayer;
class TextureCache;
class WorkTracker;

// What a backend plugs in. Missing services are replaced by the headless
// implementations where one exists.
struct EngineServices {
    // Out of line, so users need not see the services' complete types.
    EngineServices();
    ~EngineServices();
    EngineServices(EngineServices&&) noexcept;
    EngineServices& operator=(EngineServices&&) noexcept;

    std::unique_ptr<Files> files;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<SimpleAudioPlayer> audio;
    std::unique_ptr<AudioEngine> audioEngine;
    std::unique_ptr<HttpClient> http;
    std::unique_ptr<Browser> browser;
    std::unique_ptr<HostBridge> host;
    std::unique_ptr<Renderer> renderer;
    // None given: one of the process's own (a MemoryClipboard).
    std::unique_ptr<Clipboard> clipboard;
    // Opens the settings store of a folder inside the writable one (a
    // child's own); none given: the app opens its usual kind of store.
    std::function<std::unique_ptr<SettingsStore>(const std::string& folder)> folderSettings;
    // The local date the run starts on ("YYYY-MM-DD"), which then moves on
    // with app time; empty: the wall clock's date, as it is at each ask.
    std::string startDate;
};

class Engine {
public:
    explicit Engine(EngineServices services);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& current();
    static Engine* currentOrNull();
    static void setCurrent(Engine* engine);

    Director& director();
    Scheduler& scheduler();
    ActionManager& actions();
    EventDispatcher& events();
    TextureCache& textures();
    AutoreleasePool& pool();
    EventLog& log();
    WorkTracker& work();
    Files& files();
    SettingsStore& settings();
    // Puts a store in front of the settings service: `wrap` takes the store
    // in use and gives the one every later settings() returns.
    using SettingsWrap = std::function<std::unique_ptr<SettingsStore>(std::unique_ptr<SettingsStore>)>;
    void wrapSettings(const SettingsWrap& wrap);
    // The store of `folder` as the services open it (see
    // EngineServices::folderSettings); nothing when they give no way.
    std::unique_ptr<SettingsStore> openFolderSettings(const std::string& folder);
    // Today's local date as "YYYY-MM-DD" (see EngineServices::startDate).
    std::string localDate();
    // From now on the local date is `date` ("YYYY-MM-DD"), moving on with app time.
    void setLocalDate(const std::string& date);
    ConfigDictionary& config();
    SimpleAudioPlayer& audio();
    AudioEngine& audioEngine();
    // Whether the audio services play at volume zero.
    AudioMute& audioMute();
    HttpClient& http();
    Browser& browser();
    HostBridge& host();
    Renderer* renderer();
    Clipboard& clipboard();

    // The optional services the frame loop drives, nullptr when not given.
    TextureCache* texturesIfAny();
    SimpleAudioPlayer* audioIfAny();
    AudioEngine* audioEngineIfAny();

    // What a layer above keeps for one run of the app, one of each type:
    // made (default-constructed) on first use, gone before the scenes when
    // the engine goes, so two engines in one process never share it.
    template <typename State>
    State& state()
    {
        std::shared_ptr<void>& held = stateSlot(typeid(State));
        if (!held) held = std::make_shared<State>();
        return *static_cast<State*>(held.get());
    }

private:
    std::shared_ptr<void>& stateSlot(const std::type_info& type);

    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace lark
