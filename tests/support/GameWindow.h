#pragma once

#include "flow/GameRunState.h"
#include "flow/SceneLoadManager.h"
#include "game/GameScenes.h"
#include "player/ThirdPersonCameraController.h"

#include "engine/input/Input.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Renderer.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiDriver.h"
#include "support/TutorialSkip.h"
#include "engine/ui/UiSystem.h"
#include "engine/window/Window.h"

#include "support/PixelCount.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace test_support {

/// The whole game in a real window of a fixed size, as a desktop player runs it: input, the GL
/// renderer drawing the interface, the game's scenes; a fresh data folder per test. Without a
/// display the test skips.
class GameWindow : public ::testing::Test {
protected:
    GameWindow(int width, int height) : m_width(width), m_height(height) {}

    void SetUp() override {
        std::string whyNot;
        m_window = openTestWindow(m_width, m_height, whyNot);
        if (!m_window) GTEST_SKIP() << whyNot;
        game_run_state::startFresh();
        auto input = std::make_unique<engine::Input>();
        m_input = input.get();
        h->addSystem(std::move(input));
        auto renderer = std::make_unique<engine::Renderer>(std::make_unique<engine::GlBackend>());
        m_renderer = renderer.get();
        engine::UiSystem& ui = engine::UiSystem::of(h.engine());
        ui.setScreenSize(glm::vec2(m_window->drawableSize()));
        m_renderer->setUiDrawList(&ui.drawList());
        h->addSystem(std::move(renderer));
        registerGameScenes(h.engine(), m_input);
    }
    void TearDown() override { game_run_state::leave(); }

    /// The next frame as drawn.
    engine::Image screen() {
        engine::Image shot;
        m_renderer->requestScreenshot([&](const engine::Image& i) { shot = i; });
        h.step();
        return shot;
    }
    /// Boots the game up to the main menu, past its staged appearance and the splash.
    void menuUp() {
        ASSERT_TRUE(h.loadScene(kFirstScene));
        ASSERT_TRUE(h.runUntil([&] { return h->scenes().getSceneByName("Island_menu") != nullptr; }, 3000));
        h.runRealSeconds(3);
    }
    /// Boots the game and starts a new one from the menu, up to the island.
    /// A new game with its tutorial skipped; unless asked to watch it, the camera's opening
    /// swing is finished, so the pictures show the island from behind the castaway.
    void newGame(bool duringIntro = false) {
        ASSERT_NO_FATAL_FAILURE(menuUp());
        engine::UiDriver ui(h.engine());
        ASSERT_TRUE(ui.click("SceneMenu/Windows/MainMenu/NormalType/NewGame")) << ui.lastError();
        ASSERT_TRUE(h.runUntil(
            [&] { return h->scenes().activeScene()->name() == "Island_0" && SceneLoadManager::loaded; },
            3000));
        skipTutorial(ui);
        if (duringIntro) return;
        // A new view finishes the swing at once.
        if (ThirdPersonCameraController* camera = ThirdPersonCameraController::Instance())
            camera->ResetCameraOffset();
    }
    void key(engine::Key k, bool down) {
        if (down)
            m_input->next().key(k).press();
        else
            m_input->next().key(k).release();
    }

    engine::testing::Harness h;
    std::unique_ptr<engine::Window> m_window;
    engine::Renderer* m_renderer = nullptr;
    engine::Input* m_input = nullptr;

private:
    int m_width, m_height;
};

} // namespace test_support
