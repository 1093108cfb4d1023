/*
 * Applies the language and volumes when the application object is first built, then switches the
 * pause and full-menu states. Pause is read back from the engine's time scale, while the full menu
 * keeps its own flag. Both switches send a draw distance through one shared callback.
 */
#include "base/MApplication.h"

#include "core/Localization.h"
#include "core/MyGameManager.h"
#include "core/MyMusic.h"
#include "core/MySound.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/ui/UiSystem.h"

#include <cstdio>
#include <exception>

bool MApplication::_fullMenu = false;

namespace {
// A function-local static is built on first call, so a target may be set even while other files
// are still starting.
std::function<void(int)>& farClipTarget() {
    static std::function<void(int)> target;
    return target;
}

void setFarClip(int distance) {
    // Calling an empty std::function throws, so without a target the distance is dropped.
    if (farClipTarget()) farClipTarget()(distance);
}

// Failures nothing caught are written out before the runtime ends.
[[noreturn]] void onTerminate() {
    // This text stays when terminate was called with no active exception, or with one not derived
    // from std::exception.
    std::string what = "unknown failure";
    if (auto e = std::current_exception()) {
        try {
            std::rethrow_exception(e);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {
        }
    }
    std::fprintf(stderr, "MyHandler caught : %s\nRuntime terminating: True\n", what.c_str());
    engine::Log::error("MyHandler caught : {}", what);
    std::abort();
}
} // namespace

MApplication& MApplication::instance() {
    static MApplication* app = new MApplication(); // lives to the end of the process
    return *app;
}

MApplication::MApplication() {
    engine::Engine* e = engine::Engine::current();
    if (e) {
        e->time().setTimeScale(1);
        glm::vec2 screen = engine::UiSystem::of(*e).screenSize();
        // Whole-pixel halves: a width of 1365 gives 682, not 682.5.
        ScreenCenter = glm::vec3(float(int(screen.x) / 2), float(int(screen.y) / 2), 0);
    }
    Localization::instance().SetLanguage(MyGameManager::language(), false);
    MySound::volume(MyGameManager::soundVolume());
    MyMusic::volume(MyGameManager::musicVolume());
    std::set_terminate(&onTerminate);
}

bool MApplication::pause() {
    engine::Engine* e = engine::Engine::current();
    // Without an engine the game counts as not paused.
    return e && e->time().timeScale() == 0;
}

void MApplication::pause(bool value) {
    engine::Engine* e = engine::Engine::current();
    if (value) {
        if (e) e->time().setTimeScale(0);
        setFarClip(20);
        MySound::pauseAll();
    } else {
        if (e) e->time().setTimeScale(1);
        setFarClip(MyGameManager::cameraDistance());
        MySound::resumeAll();
    }
}

void MApplication::fullMenu(bool value) {
    _fullMenu = value;
    setFarClip(value ? 5 : MyGameManager::cameraDistance());
}

void MApplication::SetFarClipTarget(std::function<void(int)> target) {
    farClipTarget() = std::move(target);
}

