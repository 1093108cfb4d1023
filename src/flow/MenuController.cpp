/*
 * Loads the menu's scenes additively, so they join the running menu scene instead of replacing it;
 * Start and Preload share the same names, so an interface scene added to the list is covered by
 * both.
 */
#include "flow/MenuController.h"

#include "core/MyGameManager.h"

#include "engine/app/Engine.h"
#include "engine/scenes/SceneManager.h"

namespace {
constexpr const char* kInterfaceScenes[] = {"UI_Menu", "UI_Other", "UI_Offer"};
constexpr const char* kBackdropScene = "Island_menu";
} // namespace

void MenuController::Start() {
    auto& scenes = engine().scenes();
    for (const char* ui : kInterfaceScenes)
        scenes.loadSceneAsync(ui, engine::LoadSceneMode::Additive);
    // The forced level is in place before the backdrop is requested.
    MyGameManager::SetForcedQualityLevel(2);
    scenes.loadSceneAsync(kBackdropScene, engine::LoadSceneMode::Additive);
}

void MenuController::Preload(engine::SceneManager& scenes) {
    scenes.preloadScene("Menu");
    for (const char* ui : kInterfaceScenes)
        scenes.preloadScene(ui);
    scenes.preloadScene(kBackdropScene);
}
