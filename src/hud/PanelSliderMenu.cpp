/*
 * Folds the HUD's shortcuts out and in and sends each one to its tab of the game menu. BtnClick
 * flips the fold state and draw applies it to the shortcuts and the button's picture, while Update
 * polls the building panel and hides both for as long as it is open. Pet and bag go through the
 * HUD controller when there is one; the others open the menu directly.
 */
#include "hud/PanelSliderMenu.h"

#include "hud/PanelOption.h"
#include "hud/SceneController.h"
#include "world/PanelBuilding.h"

#include "engine/objects/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

void PanelSliderMenu::Start() {
    draw();
}

void PanelSliderMenu::Update() {
    const PanelBuilding* building = PanelBuilding::instance();
    const bool aside = building && building->IsOpen();
    // Acts just on the frame the building panel opens or closes; in between, draw alone decides
    // what is visible.
    if (aside == m_aside) return;
    m_aside = aside;
    if (engine::GameObject* button = Button.get()) button->setActive(!aside);
    // The fold state outlives building mode: shortcuts that were out come back, folded ones stay
    // hidden.
    if (engine::GameObject* items = Items.get()) items->setActive(!aside && IsOpen());
}

void PanelSliderMenu::BtnClick() {
    isShow = !isShow;
    draw();
    // The shortcuts spring out rather than pop; real time, since menus pause the game.
    if (engine::GameObject* items = Items.get(); items && IsOpen()) {
        // Set on each unfolding, so the spring starts from 85% even if the last one was cut short.
        items->transform().setLocalScale({0.85f, 0.85f, 1});
        engine::Tweens::of(engine()).scale(items->transform(), 1.f, 0.12f)->setUnscaled();
    }
}

void PanelSliderMenu::draw() {
    if (engine::GameObject* items = Items.get()) items->setActive(IsOpen());
    if (engine::UiImage* image = imgBtn.get())
        image->setSprite(engine::UiSystem::of(engine()).sprite(IsOpen() ? spriteOpen : spriteClose));
}

void PanelSliderMenu::OpenMap() {
    SceneController::OpenMenuAt(int(OptionTabs::Map));
}
void PanelSliderMenu::OpenShop() {
    SceneController::OpenMenuAt(int(OptionTabs::Shop));
}
void PanelSliderMenu::OpenCharacter() {
    SceneController::OpenMenuAt(int(OptionTabs::Player));
}
void PanelSliderMenu::OpenPet() {
    // The HUD's pet button does the same, the creature tutorial's step included.
    if (SceneController* hud = SceneController::instance())
        hud->OpenPet();
    else
        SceneController::OpenMenuAt(int(OptionTabs::Pet));
}
void PanelSliderMenu::OpenCraft() {
    SceneController::OpenMenuAt(int(OptionTabs::Craft));
}
void PanelSliderMenu::OpenInventory() {
    // The HUD's bag button does the same, tutorial steps included.
    if (SceneController* hud = SceneController::instance())
        hud->OpenInventory();
    else
        SceneController::OpenMenuAt(int(OptionTabs::Bag));
}
void PanelSliderMenu::OpenSettings() {
    SceneController::OpenMenuAt(int(OptionTabs::Settings));
}
