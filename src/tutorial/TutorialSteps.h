#pragma once

#include "base/TutorialGlowTarget.h"

// The opening tutorial's step chain and the stages a message window carries.
namespace Verdane::Interface::Game::Tutorial {

/// The main steps, in the order the opening tutorial walks them.
enum class TutorialSteps {
    None = -1,
    CameraMovement = 0,
    PlayerMovement = 1,
    OpenInventory1 = 2,
    OpenCraft = 3,
    SwitchToWeaponCategiry = 4,
    ResourcesForAxe = 5,
    CraftAxe = 6,
    CraftInfo = 7,
    GoToInventory = 8,
    AxeToFastSlot = 9,
    CloseInventory1 = 10,
    UseAxeFromFastSlot = 11,
    FindTree = 12,
    CutTree = 13,
    ResourcesInfo = 14,
    BuilderMode = 15,
    HouseFilter = 16,
    ExitBuilderMode = 17,
    GoodLuck = 18,
    End = 19,
};

/// Which chain a message window or next-step panel advances when its button is pressed.
enum class TutorialStage { Main = 0, Apple = 1, Energy = 2, Rope = 3, Bonfire = 4, Hunt = 5, Dino = 6 };

} // namespace Verdane::Interface::Game::Tutorial
