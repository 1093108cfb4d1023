#include "CommandLine.h"

#include "engine/app/Engine.h"
#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"

#include <SDL.h>

#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace {

volatile std::sig_atomic_t g_interrupted = 0;
void onSignal(int) { g_interrupted = 1; }

bool haveDisplay() {
    const char* x = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    return (x && *x) || (wl && *wl);
}

/// The window the game draws into; the renderer attaches to it.
class Window {
public:
    bool open() {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
            engine::Log::error("cannot start the video system: {}", SDL_GetError());
            return false;
        }
        m_window = SDL_CreateWindow("Tessarine", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                    SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!m_window) {
            engine::Log::error("cannot open a window: {}", SDL_GetError());
            return false;
        }
        return true;
    }
    ~Window() {
        if (m_window)
            SDL_DestroyWindow(m_window);
        SDL_Quit();
    }
    /// Handles window events; false once the player closed the window.
    bool pump(engine::Engine& engine) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT)
                return false;
            if (e.type == SDL_WINDOWEVENT) {
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
                    engine.sendApplicationFocus(true);
                else if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
                    engine.sendApplicationFocus(false);
            }
        }
        return true;
    }

private:
    SDL_Window* m_window = nullptr;
};

} // namespace

int main(int argc, char** argv) {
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

    engine::EngineConfig config;
    config.dataDir = cl.dataDir.empty() ? engine::DataFolder::defaultPath() : std::filesystem::path(cl.dataDir);
    config.seed = cl.seed ? *cl.seed : std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count());
    config.headless = headless;

    engine::Engine engine(config);
    engine::Log::attachFile(engine.dataFolder().root() / "tessarine.log");
    engine::Log::info("Tessarine {} starting ({}), data folder {}", TESSARINE_VERSION,
                      headless ? "headless" : "windowed", engine.dataFolder().root().string());

    Window window;
    if (!headless && !window.open()) {
        engine::Log::warning("falling back to a headless run");
        headless = true;
    }

    std::signal(SIGINT, onSignal);
    std::signal(SIGTERM, onSignal);

    using clock = std::chrono::steady_clock;
    const auto framePeriod = std::chrono::microseconds(16667);
    auto nextFrame = clock::now();
    std::int64_t frames = 0;
    while (!engine.quitRequested()) {
        if (cl.frames && frames >= *cl.frames)
            break;
        if (g_interrupted || (!headless && !window.pump(engine)))
            break;
        engine.frame();
        ++frames;
        // A scripted run with a frame count goes as fast as it can; otherwise keep to 60 frames a second.
        if (!cl.frames) {
            nextFrame += framePeriod;
            std::this_thread::sleep_until(nextFrame);
        }
    }
    engine.quit();
    engine::Log::info("Tessarine stopped after {} frames", frames);
    engine::Log::detachFile();
    return 0;
}
