/*
 * Takes screenshots on two keys, one rendering the main camera into a larger target and one
 * capturing the viewport. Each key starts a routine that takes a picture, hands it to a worker for
 * writing, and repeats after AutoRepeatSeconds while its flag stays set. LateUpdate() steers the
 * routines through those two flags, and starting one kind clears the flag of the other.
 */
#include "environment/HiResScreenShots.h"

#include "engine/app/Engine.h"
#include "engine/files/DataFolder.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/threads/WorkerPool.h"
#include "engine/time/DateTime.h"
#include "engine/time/DeviceTime.h"
#include "engine/window/Screen.h"

#include <cstdio>
#include <memory>

std::filesystem::path HiResScreenShots::Folder() const {
    // Inside the game's own folder: its parent is shared with other programs (and, under the
    // tests, with every other test's folder).
    return engine().dataFolder().root() / "screenshots";
}

std::string HiResScreenShots::ScreenShotName(bool hires, int width, int height) {
    const engine::DateTime now = engine::DateTime::fromSystem(engine().deviceTime().localNow());
    char stamp[32];
    std::snprintf(stamp, sizeof stamp, "%04d-%02d-%02d_%02d-%02d-%02d", now.year(), now.month(), now.day(),
                  now.hour(), now.minute(), now.second());
    // Counts names made within one second so that files do not overwrite each other: three shots
    // of one size and kind end in the bare stamp, then _2, then _3. Both kinds share the counter,
    // so a viewport shot right after a hires one in the same second also gets _2.
    m_sameStamp = stamp == m_lastStamp ? m_sameStamp + 1 : 1;
    m_lastStamp = stamp;
    std::string name = std::string(hires ? "screen_hires_" : "screen_") + std::to_string(width) + "x" +
                       std::to_string(height) + "_" + stamp;
    if (m_sameStamp > 1) name += "_" + std::to_string(m_sameStamp);
    return (Folder() / (name + ".png")).string();
}

void HiResScreenShots::LateUpdate() {
    const engine::Input* input = engine().system<engine::Input>();
    if (!input) return;
    // A press either stops the running series or starts one, never both.
    if (input->getKeyDown(screenshotHiRes)) {
        if (takeHiResShot) {
            // The routine is not cut off here; it sees the cleared flag when its wait ends and
            // leaves the loop.
            takeHiResShot = takeHiResShotUI = false;
            engine::Log::info("Screenshooting stopped.");
        } else {
            takeHiResShot = true;
            takeHiResShotUI = false;
            // An earlier series may still be in its wait. Left alone, it would wake, find the flag
            // set again and run beside the new one.
            stopRoutine(m_hiRes);
            m_hiRes = startRoutine(hiResShots());
        }
    }
    if (input->getKeyDown(screenshotViewPort)) {
        if (takeHiResShotUI) {
            takeHiResShot = takeHiResShotUI = false;
            engine::Log::info("Screenshooting stopped.");
        } else {
            takeHiResShot = false;
            takeHiResShotUI = true;
            // As for the hires key, this ends a stopped series that is still waiting before its
            // flag is seen as set again.
            stopRoutine(m_screen);
            m_screen = startRoutine(screenShots());
        }
    }
}

// The job captures nothing of this component, so it can finish after the component is gone. The
// text behind what is held only as a pointer and must outlive the job; both callers pass string
// literals.
void HiResScreenShots::write(engine::Image shot, std::string name, const char* what) {
    // Sharing the picture lets the job be copied without copying its pixels.
    auto picture = std::make_shared<engine::Image>(std::move(shot));
    engine().workers().submit([picture, name, what] {
        if (engine::Screenshot::writePng(*picture, name))
            engine::Log::info("Took {} screenshot to: {}", what, name);
    });
}

engine::Routine HiResScreenShots::hiResShots() {
    while (takeHiResShot) {
        engine::Renderer* renderer = engine().system<engine::Renderer>();
        engine::Camera* camera = engine::Camera::main();
        // Both sides grow by enlarge: 1920 × 1080 with a factor of 2 is drawn at 3840 × 2160, four
        // times the pixels.
        const int w = resWidth * enlarge, h = resHeight * enlarge;
        if (renderer && camera && w > 0 && h > 0) {
            auto target = std::make_shared<engine::RenderTexture>(w, h, 24);
            // The camera is borrowed: its own target is put back once the pixels are read. No
            // co_await may come between the swap and the restore, or other code would run with the
            // camera still drawing into this target.
            std::shared_ptr<engine::RenderTexture> before = camera->targetTexture;
            camera->targetTexture = target;
            renderer->renderCamera(*camera);
            engine::Image shot = renderer->readPixels(target.get());
            camera->targetTexture = std::move(before);
            // Pixels are four bytes with alpha last, so stepping by 4 from index 3 makes the
            // picture opaque.
            if (!TransparentHires)
                for (std::size_t i = 3; i < shot.rgba.size(); i += 4)
                    shot.rgba[i] = 255;
            write(std::move(shot), ScreenShotName(true, target->width(), target->height()), "hires");
        }
        // Zero or less means a single shot. Clearing the flag makes the next key press start a new
        // shot instead of counting as a stop.
        if (AutoRepeatSeconds <= 0) {
            takeHiResShot = false;
            co_return;
        }
        co_await engine::waitRealSeconds(float(AutoRepeatSeconds));
    }
}

engine::Routine HiResScreenShots::screenShots() {
    while (takeHiResShotUI) {
        if (engine::Renderer* renderer = engine().system<engine::Renderer>()) {
            // Shared with the renderer's callback, which may come after this routine was stopped.
            struct Pending {
                engine::Image shot;
                bool done = false;
            };
            auto pending = std::make_shared<Pending>();
            renderer->requestScreenshot([pending](const engine::Image& i) {
                // The picture is copied before done is set, because the waiting routine takes it
                // as soon as it sees done.
                pending->shot = i;
                pending->done = true;
            });
            // A plain pointer: the routine's own handle keeps the record alive while it waits, and
            // GCC 12 destroys a co_await argument's captures twice, so none may own anything.
            const Pending* waiting = pending.get();
            co_await engine::waitUntil([waiting] { return waiting->done; });
            for (std::size_t i = 3; i < pending->shot.rgba.size(); i += 4)
                pending->shot.rgba[i] = 255;
            write(
                std::move(pending->shot),
                ScreenShotName(false, engine::Screen::width() * enlarge, engine::Screen::height() * enlarge),
                "viewport");
        }
        // Reached without a renderer too, so a single-shot request then ends with no picture, and
        // a series tries again after the wait.
        if (AutoRepeatSeconds <= 0) {
            takeHiResShotUI = false;
            co_return;
        }
        co_await engine::waitRealSeconds(float(AutoRepeatSeconds));
    }
}
