#pragma once

#include "engine/input/Key.h"
#include "engine/objects/Component.h"
#include "engine/routines/Routine.h"

#include <filesystem>
#include <string>

namespace engine {
struct Image;
}

/// The developer's screenshots: one key films the main camera at a high resolution, another
/// takes the screen as it is drawn, once or every AutoRepeatSeconds. The PNG files go to a
/// "screenshots" folder beside the data folder; the files are written off the main thread.
class HiResScreenShots : public engine::Component {
public:
    int resWidth = 1920;
    int resHeight = 1080;
    int enlarge = 1;
    bool TransparentHires = false;
    int AutoRepeatSeconds = 0;
    engine::Key screenshotHiRes = engine::Key::PageUp;
    engine::Key screenshotViewPort = engine::Key::PageDown;
    bool takeHiResShot = false;   ///< a high-resolution series runs
    bool takeHiResShotUI = false; ///< a screen series runs

    /// "screen_hires_1920x1080_2026-01-01_12-00-00.png" and the like; a second name within the
    /// same second gets "_2", "_3"... so no shot overwrites another.
    std::string ScreenShotName(bool hires, int width, int height);
    /// The folder the shots go to: "screenshots" in the game's data folder.
    std::filesystem::path Folder() const;

    void LateUpdate() override;

private:
    engine::Routine hiResShots();
    engine::Routine screenShots();
    void write(engine::Image shot, std::string name, const char* what);

    engine::RoutineHandle m_hiRes{};
    engine::RoutineHandle m_screen{};
    std::string m_lastStamp;
    int m_sameStamp = 0;
};
