#pragma once

#include "engine/objects/Component.h"

#include <string_view>

namespace engine {
class SceneManager;
}

/// The buttons of the test bootstrap scene, which start the game's services one at a time so a
/// developer can see each start on its own, then go on to the loader scene.
class TestInit : public engine::Component {
public:
    static constexpr std::string_view SceneName = "TestInit";

    void StartAnalytics();
    void StartAdsFacade();
    void StartAdsFacadeShowRewardedVideo();
    /// The stored language, without storing it again.
    void StartLocalization();
    void StartMApplication();
    void StartGPGSLogin();
    void Next();

    /// Registers the test bootstrap scene (layout "ui/TestInit", its buttons bound to the handlers).
    static void RegisterScene(engine::SceneManager& scenes);
};
