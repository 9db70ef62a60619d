/*
 * Builds one engine from the services a backend hands in, gives access to its parts and takes them
 * down in a set order. The constructor fills in a clipboard when none is given, then wires the
 * director into the event log's clock and the event dispatcher's root. Reference accessors to a
 * service that was not given abort with a message, while the pointer ones return null. One
 * process-wide pointer names the current engine; the constructor leaves it alone, so setCurrent()
 * has to run before current() is used.
 */
#include "engine/core/Engine.h"

#include "engine/core/ActionManager.h"
#include "engine/core/Audio.h"
#include "engine/core/AudioMute.h"
#include "engine/core/AutoreleasePool.h"
#include "engine/core/Browser.h"
#include "engine/core/Clipboard.h"
#include "engine/core/ConfigDictionary.h"
#include "engine/core/Director.h"
#include "engine/core/EventLog.h"
#include "engine/core/Files.h"
#include "engine/core/HostBridge.h"
#include "engine/core/HttpClient.h"
#include "engine/core/Input.h"
#include "engine/core/LocalDate.h"
#include "engine/core/MemoryClipboard.h"
#include "engine/core/Renderer.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "engine/core/SettingsStore.h"
#include "engine/core/TextureCache.h"
#include "engine/core/WorkTracker.h"

#include <cstdio>
#include <cstdlib>
#include <map>
#include <typeindex>

namespace lark {

namespace {

Engine* g_current = nullptr;

template <typename T>
T& required(const std::unique_ptr<T>& service, const char* name)
{
    if (!service) {
        std::fprintf(stderr, "lark: the engine was created without the %s service\n", name);
        std::abort();
    }
    return *service;
}

}  // namespace

EngineServices::EngineServices() = default;
EngineServices::~EngineServices() = default;
EngineServices::EngineServices(EngineServices&&) noexcept = default;
EngineServices& EngineServices::operator=(EngineServices&&) noexcept = default;

// The destructor takes these down in a fixed order: scenes first, while
// the managers their nodes talk to still exist.
struct Engine::Impl {
    // Declared first and so destroyed last, after members built from it such as the texture cache.
    EngineServices services;
    WorkTracker work;
    AudioMute audioMute;
    ConfigDictionary config;
    Scheduler scheduler;
    ActionManager actions;
    EventDispatcher events;
    std::unique_ptr<TextureCache> textures;
    AutoreleasePool pool;
    std::unique_ptr<Director> director;
    std::unique_ptr<EventLog> log;
    double dateSetAt = 0;  // app time when the start date was given
    std::map<std::type_index, std::shared_ptr<void>> states;
};

Engine::Engine(EngineServices services) : impl_(std::make_unique<Impl>())
{
    impl_->services = std::move(services);
    if (!impl_->services.clipboard) impl_->services.clipboard = std::make_unique<MemoryClipboard>();
    // The log and the texture cache do not exist yet, so the director's constructor must not ask
    // the engine for either. The lambdas below keep a plain pointer to this director, which is not
    // replaced until the destructor resets it.
    impl_->director = std::make_unique<Director>(*this);
    impl_->log = std::make_unique<EventLog>([director = impl_->director.get()] { return director->getTime(); });
    // Without Files there is no cache: textures() then aborts and texturesIfAny() gives null.
    if (impl_->services.files) impl_->textures = std::make_unique<TextureCache>(*impl_->services.files, impl_->work);
    impl_->events.setRoot([director = impl_->director.get()]() -> Node* { return director->getRunningScene(); });
}

Engine::~Engine()
{
    // Nodes reach their engine through current() while they are destroyed.
    Engine* previous = g_current;
    g_current = this;
    impl_->work.waitIdle();
    impl_->states.clear();
    impl_->director->releaseScenes();
    // Scenes made this frame (a transition not yet shown) still ask the
    // director who is running as they go, so they go before it.
    while (impl_->pool.size() > 0) impl_->pool.drain();
    // The drain after this catches objects put in the pool while the director goes. Both drains
    // loop until the pool is empty, in case draining one object adds another.
    impl_->director.reset();
    while (impl_->pool.size() > 0) impl_->pool.drain();
    // The cache was built on the Files service, so it goes before the services do.
    impl_->textures.reset();
    // Services may still post to the work tracker or write to the log from
    // their own threads (an HTTP request in flight): stop them first.
    impl_->services = EngineServices{};
    // Puts back the engine that was current before; if that was this one, the pointer is cleared
    // rather than left dangling.
    g_current = previous == this ? nullptr : previous;
}

// The first ask for a type makes an empty slot, which state() then fills. References into a
// std::map survive later insertions, so a State whose constructor asks for another State does not
// disturb the slot being filled.
std::shared_ptr<void>& Engine::stateSlot(const std::type_info& type)
{
    return impl_->states[std::type_index(type)];
}

Engine& Engine::current()
{
    if (!g_current) {
        std::fprintf(stderr, "lark: no current Engine (Engine::setCurrent was not called)\n");
        std::abort();
    }
    return *g_current;
}

Engine* Engine::currentOrNull()
{
    return g_current;
}
// The engine is not owned. Null is accepted, and makes current() abort until another engine is
// set.
void Engine::setCurrent(Engine* engine)
{
    g_current = engine;
}

Director& Engine::director()
{
    return *impl_->director;
}
Scheduler& Engine::scheduler()
{
    return impl_->scheduler;
}
ActionManager& Engine::actions()
{
    return impl_->actions;
}
EventDispatcher& Engine::events()
{
    return impl_->events;
}
TextureCache& Engine::textures()
{
    return required(impl_->textures, "Files (needed by the texture cache)");
}
AutoreleasePool& Engine::pool()
{
    return impl_->pool;
}
EventLog& Engine::log()
{
    return *impl_->log;
}
WorkTracker& Engine::work()
{
    return impl_->work;
}
ConfigDictionary& Engine::config()
{
    return impl_->config;
}
Files& Engine::files()
{
    return required(impl_->services.files, "Files");
}
SettingsStore& Engine::settings()
{
    return required(impl_->services.settings, "SettingsStore");
}
// While `wrap` runs the service is moved out, so settings() must not be called from inside it.
// `wrap` receives null when no store was given, and if it returns null later settings() calls
// abort.
void Engine::wrapSettings(const SettingsWrap& wrap)
{
    impl_->services.settings = wrap(std::move(impl_->services.settings));
}
std::unique_ptr<SettingsStore> Engine::openFolderSettings(const std::string& folder)
{
    return impl_->services.folderSettings ? impl_->services.folderSettings(folder) : nullptr;
}

std::string Engine::localDate()
{
    const std::string& start = impl_->services.startDate;
    const auto startDay = local_date::dayNumber(start);
    if (!startDay) return local_date::wallClockDate();
    // The cast drops the fraction, so two and a half days of app time since dateSetAt give daysRun
    // 2 and a date two days after the start.
    const auto daysRun =
        static_cast<long long>((impl_->director->getTime() - impl_->dateSetAt) / local_date::kSecondsPerDay);
    return local_date::dateOfDay(*startDay + daysRun);
}

void Engine::setLocalDate(const std::string& date)
{
    impl_->services.startDate = date;
    // Elapsed time counts from here; otherwise the app time already run would be added to the new
    // date.
    impl_->dateSetAt = impl_->director->getTime();
}

SimpleAudioPlayer& Engine::audio()
{
    return required(impl_->services.audio, "SimpleAudioPlayer");
}
AudioEngine& Engine::audioEngine()
{
    return required(impl_->services.audioEngine, "AudioEngine");
}
AudioMute& Engine::audioMute()
{
    return impl_->audioMute;
}
HttpClient& Engine::http()
{
    return required(impl_->services.http, "HttpClient");
}
Browser& Engine::browser()
{
    return required(impl_->services.browser, "Browser");
}
HostBridge& Engine::host()
{
    return required(impl_->services.host, "HostBridge");
}
Renderer* Engine::renderer()
{
    return impl_->services.renderer.get();
}
// Needs no check, since the constructor puts a MemoryClipboard in place when none is given.
Clipboard& Engine::clipboard()
{
    return *impl_->services.clipboard;
}

TextureCache* Engine::texturesIfAny()
{
    return impl_->textures.get();
}
SimpleAudioPlayer* Engine::audioIfAny()
{
    return impl_->services.audio.get();
}
AudioEngine* Engine::audioEngineIfAny()
{
    return impl_->services.audioEngine.get();
}

}  // namespace lark
