#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <string>

namespace engine {
class GameObject;
class UiImage;
} // namespace engine

/// The HUD's slide-out shortcut menu: one button folds a row of shortcuts out and back, each
/// shortcut opening the game menu on its tab (map, shop, character, pets, crafting, bag,
/// settings).
class PanelSliderMenu : public engine::Component {
public:
    engine::Ref<engine::UiImage> imgBtn;       ///< the open/close button's picture
    engine::Ref<engine::GameObject> Items;     ///< the shortcuts that fold out
    engine::Ref<engine::GameObject> Button;    ///< the open/close button
    std::string spriteOpen = "UI/Hud/SliderOpen", spriteClose = "UI/Hud/SliderClose";
    /// True while folded: the next click folds the shortcuts out.
    bool isShow = true;

    void Start() override;
    /// Building mode has its own controls where the shortcuts would fold out: they step aside.
    void Update() override;
    bool IsOpen() const { return !isShow; }
    /// Folds the shortcuts out or back in.
    void BtnClick();
    void OpenMap();
    void OpenShop();
    void OpenCharacter();
    void OpenPet();
    void OpenCraft();
    /// The bag, moving on the tutorial steps that wait for it to open.
    void OpenInventory();
    void OpenSettings();

private:
    void draw();
    bool m_aside = false;
};
