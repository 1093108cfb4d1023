#pragma once

#include "engine/objects/Object.h"

namespace engine {
class GameObject;
}

namespace Verdane::Interface::Game::Tutorial {

/// The HUD objects the tutorial hides while it runs and brings back step by step. A field whose
/// object the HUD does not have stays none, and the tutorial passes it by.
struct TutorialObjectStruct {
    engine::Ref<engine::GameObject> PanelSliders, BtnJump, BtnRun, BtnAction, BtnSwitchCamera, BtnSettings,
        PanelFastInventory, btnInventory, panelJoystick, bntbuild, btnShareScreen, BtnRoulette, SpecialButton,
        BuildButton, MountButton;
    /// This HUD's own craft and map buttons, which open the game menu like the bag button.
    engine::Ref<engine::GameObject> CraftButton, MapButton;
    /// The HUD's pet button, which opens the game menu on the pets' page.
    engine::Ref<engine::GameObject> PetButton;

    /// The island HUD's objects, found under its root.
    static TutorialObjectStruct FromHud(engine::GameObject& hudRoot);
};

} // namespace Verdane::Interface::Game::Tutorial
