/*
 * Finds the HUD's controls by fixed paths below its root and gathers them as references. The paths
 * must match the object names in the HUD tree, because a renamed object gives an empty reference
 * and no error.
 */
#include "tutorial/TutorialObjectStruct.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

namespace Verdane::Interface::Game::Tutorial {

TutorialObjectStruct TutorialObjectStruct::FromHud(engine::GameObject& hudRoot) {
    auto at = [&hudRoot](const char* path) -> engine::Ref<engine::GameObject> {
        engine::Transform* t = hudRoot.transform().find(path);
        return t ? engine::Ref<engine::GameObject>(&t->gameObject()) : engine::Ref<engine::GameObject>();
    };
    // BtnSwitchCamera, bntbuild, btnShareScreen, BuildButton and MountButton are given no path
    // below, so they stay empty.
    TutorialObjectStruct o;
    o.PanelSliders = at("Controls/Bars");
    o.BtnJump = at("Controls/Buttons/Jump");
    o.BtnRun = at("Controls/Buttons/Run");
    // The button only: the targeting lives on the action panel around it and must go on.
    o.BtnAction = at("Controls/Action/Button");
    o.BtnSettings = at("Controls/MenuButton");
    o.PanelFastInventory = at("Controls/HudQuickSlots");
    o.btnInventory = at("Controls/BagButton");
    o.panelJoystick = at("Controls/Stick");
    o.BtnRoulette = at("Controls/EggButton");
    o.SpecialButton = at("Controls/ShopButton");
    o.CraftButton = at("Controls/CraftButton");
    o.MapButton = at("Controls/Map/MapButton");
    o.PetButton = at("Controls/PetButton");
    return o;
}

} // namespace Verdane::Interface::Game::Tutorial
