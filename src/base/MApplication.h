#pragma once

#include <glm/glm.hpp>

#include <functional>
#include <string>

/// The application object: applies the start-up settings once, owns the paused and
/// full-screen-menu states of the whole game, and logs failures nothing caught.
class MApplication {
public:
    /// The one application object, made on first use.
    static MApplication& instance();
    /// Makes sure the object exists.
    static void Init() { instance(); }

    /// True while the game's time scale is 0.
    static bool pause();
    /// Pauses (time scale 0, sounds paused, short draw distance) or resumes the game.
    static void pause(bool value);
    static bool fullMenu() { return _fullMenu; }
    /// While a full-screen menu is open the world behind it is hardly drawn.
    static void fullMenu(bool value);

    /// Where the island's draw distance is applied; none while no island is loaded, in which
    /// case the pause and full-menu switches change everything but the draw distance.
    static void SetFarClipTarget(std::function<void(int)> target);

    std::string newSceneName = "Menu";
    glm::vec3 ScreenCenter{0};

private:
    MApplication();
    static bool _fullMenu;
};
