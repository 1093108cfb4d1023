#include "flow/MenuController.h"

#include "core/MyGameManager.h"

#include "engine/app/Engine.h"
#include "engine/scenes/SceneManager.h"

void MenuController::Start() {
    auto& scenes = engine().scenes();
    for (const char* ui : {"UI_Menu", "UI_Other", "UI_Offer"})
        scenes.loadSceneAsync(ui, engine::LoadSceneMode::Additive);
    MyGameManager::SetForcedQualityLevel(2);
    scenes.loadSceneAsync("Island_menu", engine::LoadSceneMode::Additive);
}
