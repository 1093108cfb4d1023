#include "CommandLine.h"

#include "services/AdsSettings.h"
#include "services/AnalyticsRecorder.h"
#include "services/ConsentDialog.h"
#include "services/CrossPromoDocument.h"
#include "game/GameMenuServices.h"
#include "services/MarketSettings.h"
#include "flow/UpdatePrompt.h"
#include "services/DesktopNotifications.h"
#include "services/DesktopUrlLauncher.h"
#include "services/LinkOpener.h"
#include "services/RealTimeTimer.h"
#include "services/GeoCountry.h"
#include "services/GPGSIds.h"
#include "services/HouseAdsProvider.h"
#include "services/MyAdsFrontEnd.h"
#include "services/MyAnalytics.h"
#include "services/GPGSLogin.h"
#include "flow/SaveController.h"
#include "services/SlotStore.h"
#include "flow/TestInit.h"
#include "game/GameScenes.h"

#include "core/BuildSettings.h"
#include "core/DoOnMainThread.h"
#include "core/MyNetworkTime.h"
#include "core/NISTDate.h"

#include "engine/app/Engine.h"
#include "engine/audio/Audio.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/files/DataFolder.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputFeeder.h"
#include "engine/log/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/GlBackend.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/scenes/SceneManager.h"
#include "engine/services/LocalGamesScreens.h"
#include "engine/services/LocalGamesService.h"
#include "engine/threads/WorkerPool.h"
#include "engine/ui/UiPointerFeed.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Window.h"
#include "engine/window/WindowSystem.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <thread>

#include <malloc.h>
#include <sys/resource.h>

namespace {

// The log keeps the last few runs' worth; past that it starts again beside one older copy.
constexpr std::uintmax_t kLogFileCap = std::uintmax_t(4) << 20;

volatile std::sig_atomic_t g_interrupted = 0;
void onSignal(int) {
    g_interrupted = 1;
}

bool haveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

} // namespace

int main(int argc, char** argv) {
    // The allocator would give each of the many threads (the driver's rasterisers, the workers)
    // an arena of its own, each keeping what was freed in it; the game's threads allocate little,
    // so two arenas serve them all at a fraction of the resident memory.
    mallopt(M_ARENA_MAX, 2);
    CommandLine cl = parseCommandLine(argc, argv);
    if (!cl.error.empty()) {
        std::fprintf(stderr, "tessarine: %s\n%s", cl.error.c_str(), commandLineHelp());
        return 2;
    }
    if (cl.help) {
        std::fputs(commandLineHelp(), stdout);
        return 0;
    }

    bool headless = cl.headless;
    if (!headless && !haveDisplay()) {
        std::fprintf(stderr, "tessarine: no display found, running headless\n");
        headless = true;
    }

    // Opened before the engine so that it outlives the engine's GL resources.
    std::unique_ptr<engine::Window> window;
    if (!headless) {
        window = engine::Window::open({});
        if (!window) {
            engine::Log::warning("falling back to a headless run");
            headless = true;
        }
    }

    engine::EngineConfig config;
    config.dataDir =
        cl.dataDir.empty() ? engine::DataFolder::defaultPath() : std::filesystem::path(cl.dataDir);
    config.seed =
        cl.seed ? *cl.seed : std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
    config.headless = headless;

    // The log file comes first, so that what the engine finds while it opens the data folder and
    // the settings store reaches it too.
    {
        std::error_code ec;
        std::filesystem::create_directories(config.dataDir, ec);
        engine::Log::attachFile(config.dataDir / "tessarine.log", kLogFileCap);
    }
    engine::Log::info("Tessarine {} starting ({}), data folder {}", TESSARINE_VERSION,
                      headless ? "headless" : "windowed", config.dataDir.string());
    engine::Engine engine(config);

    // Systems run in the order added: window events, then input, then the late work and drawing.
    engine::WindowSystem* windowSystem = nullptr;
    if (window) {
        auto ws = std::make_unique<engine::WindowSystem>(*window);
        windowSystem = ws.get();
        engine.addSystem(std::move(ws));
    }
    auto input = std::make_unique<engine::Input>();
    std::unique_ptr<engine::SdlInputFeeder> feeder;
    if (windowSystem) {
        feeder = std::make_unique<engine::SdlInputFeeder>(*input, *window);
        windowSystem->addEventListener([f = feeder.get()](const SDL_Event& e) { f->handle(e); });
    }
    engine::Input& inputRef = *input;
    engine.addSystem(std::move(input));
    // The collision world: the islands' ground and objects, and the queries that stand on them.
    engine.addSystem(std::make_unique<engine::PhysicsWorld>());

    // The interface lays out and fills its draw list after LateUpdate, before the renderer draws.
    engine::UiSystem& ui = engine::UiSystem::of(engine);
    engine.addSystem(std::make_unique<engine::UiPointerFeed>(inputRef, ui));
    if (window) ui.setScreenSize(glm::vec2(window->drawableSize()));

    engine::DebugOverlay* overlay = nullptr;
#ifndef NDEBUG
    if (windowSystem) {
        auto o = std::make_unique<engine::DebugOverlay>(window.get());
        overlay = o.get();
        windowSystem->addEventListener([overlay](const SDL_Event& e) { overlay->handleEvent(e); });
        engine.addSystem(std::move(o));
    }
#endif

    if (auto audio = engine::Audio::open(headless ? engine::AudioOutput::Null : engine::AudioOutput::Device))
        engine.addSystem(std::move(audio));
    else
        engine::Log::warning("running without sound");

    std::unique_ptr<engine::RenderBackend> backend;
    if (window)
        backend = std::make_unique<engine::GlBackend>([&window, overlay] {
            if (overlay) overlay->draw();
            window->swap();
        });
    else
        backend = std::make_unique<engine::RecordingBackend>();
    auto renderer = std::make_unique<engine::Renderer>(std::move(backend));
    renderer->setUiDrawList(&ui.drawList());
    engine::Renderer& rendererRef = *renderer;
    engine.addSystem(std::move(renderer));

#ifndef NDEBUG
    // A build made for debugging: debug log, developer panel and overlays, test service keys.
    BuildSettings::isDebug = true;
#endif
    BuildSettings::LoadServiceKeysFromEnvironment();

    // The games service of this platform is kept in the data folder and draws its own screens.
    auto toMain = [](engine::LocalGamesServiceConfig::Task task) {
        DoOnMainThread::AddAction(std::move(task));
    };
    engine::LocalGamesScreens gamesScreens(engine, {[&engine](engine::LocalGamesServiceConfig::Task task) {
                                                        engine.workers().submit(std::move(task));
                                                    },
                                                    toMain});
    engine::LocalGamesServiceConfig services;
    services.folder = engine.dataFolder().root() / "games";
    services.leaderboards = GPGSIds::leaderboardIds();
    services.achievements = GPGSIds::achievementDefinitions();
    services.toMain = toMain;
    services.picker = gamesScreens.picker();
    services.showScreen = gamesScreens.screenHook();
    services.nowUnix = [] { return std::int64_t(std::time(nullptr)); };
    engine::LocalGamesService gamesService(services);
    gamesScreens.attach(&gamesService, services.leaderboards);
    GPGSLogin::Install(&gamesService);
    SlotStore::Install(&SaveController::Store());

    // The outside services of this platform: the consent dialog with its country look-up, the
    // game's own ads (unless the player chose none) and analytics recorded in the data folder.
    if (cl.ads) AdsSettings::HouseAds(*cl.ads == "house");
    GeoCountry::endpoint = cl.geoIp;
    // The cross-promotion document feeds the menu's update check.
    Lumoret::CrossPromo::CrossPromoDocument::XML_URL = cl.crossPromo.value_or(Lumoret::CrossPromo::kCrossPromoUrl);
    // The banners and the other-apps list come from the maker's content server only when one is given.
    MarketSettings::SetServer(cl.contentServer);
    UpdatePrompt::BundleVersion = TESSARINE_VERSION;
    // The menu shows the promotion window once the player has been in the game before.
    SceneMenu::SetServices(std::make_shared<GameMenuServices>());
    ConsentDialog consent(engine);
    GDPRCanvas::Install(&consent);
    MyAdsFrontEnd ads(engine);
    if (AdsSettings::HouseAds()) ads.Manager().Add(std::make_unique<HouseAdsProvider>(engine));
    AdsFrontEnd::Install(&ads);
    AnalyticsRecorder analyticsFile(engine.dataFolder().root() / "data" / "analytics.jsonl", engine.workers());
    MyAnalytics analytics(TESSARINE_VERSION, analyticsFile);
    Analytics::Install(&analytics);
    // Links go to the desktop's handler after the link policy; the fallback to the web link
    // waits a second of real time.
    LinkOpener links(&OpenUrlOnDesktop, [&engine](std::function<void()> elapsed) {
        RealTimeTimer::After(engine, 1.0f, std::move(elapsed));
    });
    MyOpenURL::Install(&links);
    // The reminder is kept in the data folder; what comes due is shown by the session's notifier.
    DesktopNotifications notifications(engine.dataFolder().root() / "data" / "notifications.xml",
                                       [] { return std::int64_t(std::time(nullptr)); }, &NotifyOnDesktop);
    PushController::Install(&notifications);
    RealTimeTimer::Every(engine, 1.0f, [&notifications] { notifications.DeliverDue(); });

    registerGameScenes(engine, &inputRef);
#ifndef NDEBUG
    TestInit::RegisterScene(engine.scenes());
#endif
    if (cl.timeServers) {
        NISTDate::servers = {};
        std::copy(cl.timeServers->begin(), cl.timeServers->end(), NISTDate::servers.begin());
    }
    // The trusted clock asks its servers from the first frame; the first scene waits for it.
    MyNetworkTime::Start(MyNetworkTime::ServerExchange(engine.deviceTime()));
    engine.scenes().loadScene(kFirstScene, engine::LoadSceneMode::Single);

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    using clock = std::chrono::steady_clock;
    const auto framePeriod = std::chrono::microseconds(16667);
    auto nextFrame = clock::now();
    std::int64_t frames = 0;
    while (!engine.quitRequested()) {
        if (cl.frames && frames >= *cl.frames) break;
        if (g_interrupted || (windowSystem && windowSystem->closeRequested())) break;
        if (window) ui.setScreenSize(glm::vec2(window->drawableSize()));
        if (!cl.screenshot.empty() && cl.frames && frames + 1 == *cl.frames)
            rendererRef.requestScreenshot([path = cl.screenshot](const engine::Image& shot) {
                if (!engine::Screenshot::writePng(shot, path)) engine::Log::error("could not write {}", path);
            });
        engine.frame();
        ++frames;
        // A scripted run with a frame count goes as fast as it can; otherwise keep to 60 frames a
        // second, unless the buffer swap already waits for the display.
        if (!cl.frames && !(window && window->vsync())) {
            nextFrame += framePeriod;
            std::this_thread::sleep_until(nextFrame);
        }
    }
    engine.quit();
    // Saves already made, slots and side files alike, reach the disk before anything they use
    // is destroyed on the way out; so do the engine's jobs.
    SaveController::WaitForWrites();
    engine.workers().waitIdle();
    SlotStore::Install(nullptr);
    GPGSLogin::Install(nullptr);
    MyOpenURL::Install(nullptr);
    PushController::Install(nullptr);
    Analytics::Install(nullptr);
    AdsFrontEnd::Install(nullptr);
    GDPRCanvas::Install(nullptr);
    gamesScreens.attach(nullptr, {});
    engine::Log::info("Tessarine stopped after {} frames", frames);
    if (cl.peakMemory) {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        std::printf("peak resident memory: %.1f MB after %lld frames\n", double(usage.ru_maxrss) / 1024.0,
                    static_cast<long long>(frames));
    }
    engine::Log::detachFile();
    return engine.exitStatus();
}
