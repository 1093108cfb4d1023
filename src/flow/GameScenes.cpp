/*
 * Maps scene names to builders that the scene manager runs when a scene loads. UI component types
 * are registered before anything else, so they are known by the time a builder loads a layout that
 * uses them. A typical builder loads the layout named after its scene, puts the scene's controller
 * on a new object and hands it the layout parts it drives.
 */
#include "flow/GameScenes.h"

#include "flow/FlowUiComponents.h"
#include "flow/Logo.h"
#include "flow/MenuController.h"
#include "flow/ObbDownloader.h"
#include "flow/SceneLoader.h"
#include "world/IslandScenes.h"

#include "core/CoreUiComponents.h"
#include "core/DoOnMainThread.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <string>

namespace {
/// The scene's interface layout, when the game ships one.
engine::GameObject* loadLayout(engine::Engine& e, const std::string& scene) {
    std::string path = "ui/" + scene;
    // A scene without a layout is a normal case: null tells the builder to go on without an
    // interface.
    if (!e.assets().text(path)) return nullptr;
    return engine::UiLayout::load(e, path);
}
} // namespace

void registerGameScenes(engine::Engine& engine, engine::Input* input) {
    RegisterCoreUiComponents();
    RegisterFlowUiComponents();
    auto& scenes = engine.scenes();
    scenes.registerScene("Boot", [](engine::Engine& e, engine::Scene&) {
        // The main-thread queue lives from the first scene to the end of the run.
        e.createObject("DoOnMainThread")->addComponent<DoOnMainThread>();
        IslandScenes::createIslandManager(e);
        engine::GameObject* ui = loadLayout(e, "Boot");
        auto* check = e.createObject("ObbDownloader")->addComponent<ObbDownloader>();
        // Layout and label are both optional; when either is absent the component's label pointer
        // is simply not assigned.
        if (ui)
            if (engine::Transform* label = ui->transform().find("Label"))
                check->m_LoadingLabel = label->gameObject().getComponent<engine::Text>();
    });
    scenes.registerScene("Logo", [input](engine::Engine& e, engine::Scene&) {
        loadLayout(e, "Logo");
        e.createObject("Logo")->addComponent<Logo>()->input = input;
    });
    scenes.registerScene("SceneLoader", [](engine::Engine& e, engine::Scene&) {
        engine::GameObject* ui = loadLayout(e, "SceneLoader");
        auto* loader = e.createObject("SceneLoader")->addComponent<SceneLoader>();
        if (ui)
            if (engine::Transform* spinner = ui->transform().find("Spinner"))
                loader->loader = &spinner->gameObject();
    });
    scenes.registerScene("Menu", [](engine::Engine& e, engine::Scene&) {
        e.createObject("MenuController")->addComponent<MenuController>();
    });
    scenes.registerScene("Island_menu", [](engine::Engine& e, engine::Scene&) {
        IslandScenes::buildMenuBackdrop(e, loadLayout(e, "Island_menu"));
    });
    IslandScenes::registerScenes(engine);
    // Each builder holds its own string copy of the name, because it runs after this loop has
    // ended.
    for (const char* name : {"UI_Menu", "UI_Other", "UI_Offer", "UI_Option", "UI_HUD"})
        scenes.registerScene(name, [scene = std::string(name)](engine::Engine& e, engine::Scene&) {
            // Without a layout, an empty object carrying the scene's name takes its place.
            if (!loadLayout(e, scene)) e.createObject(scene);
        });
}
