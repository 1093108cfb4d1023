/*
 * Runs the on-screen control panel and switches it between moving and building. The building
 * screen reports opening and closing through a callback set in Awake, which leads to SetActionBtn;
 * that stores isBuild, and refresh applies it to the movement buttons, the world taps and the aim
 * circle. Button presses are handed to UserControlPerson when there is one.
 */
#include "hud/JoystickController.h"

#include "hud/PanelInteraction.h"

#include "base/TutorialController.h"
#include "player/MyPlayer.h"
#include "player/UserControlPerson.h"
#include "world/PanelBuilding.h"

#include "core/Events.h"
#include "core/WorldEvents.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"

engine::Ref<JoystickController> JoystickController::s_instance;

void JoystickController::Awake() {
    s_instance = this;
    // The building screen opening and closing is build mode.
    PanelBuilding::buildModeChanged = [ref = engine::Ref<JoystickController>(this)](bool building) {
        if (JoystickController* self = ref.get()) self->SetActionBtn(building);
    };
}

void JoystickController::OnDestroy() {
    // If a second panel has already taken over s_instance, the callback belongs to that panel too,
    // so the older one must leave both alone.
    if (s_instance.get() != this) return;
    s_instance.reset();
    PanelBuilding::buildModeChanged = nullptr;
}

// Listens only while enabled; OnDisable removes the same two listeners.
void JoystickController::OnEnable() {
    Events::instance().AddListener<EventUpdateSpeedBtn>(this, &JoystickController::onSpeed);
    Events::instance().AddListener<EventUpdateAimCircle>(this, &JoystickController::onAim);
    // The panel comes back in build mode only with the building screen still open.
    PanelBuilding* building = PanelBuilding::instance();
    isBuild = building && building->IsOpen();
    refresh();
    UpdateSpeedImage();
}

void JoystickController::OnDisable() {
    Events::instance().RemoveListener<EventUpdateSpeedBtn>(this, &JoystickController::onSpeed);
    Events::instance().RemoveListener<EventUpdateAimCircle>(this, &JoystickController::onAim);
}

void JoystickController::SetActionBtn(bool build) {
    // Must be set before refresh, which reads it.
    isBuild = build;
    refresh();
    // The bonfire tutorial waits for build mode to go on, and after the bonfire, off again.
    if (const int bonfire = MyPlayer::instance().tutorial.BonfireQuestTutorialStep;
        bonfire == TutorialManager::BonfireBuildMode || bonfire == TutorialManager::BonfireCloseBuildingMode)
        TutorialController::Current().NextStepBonFire();
}

void JoystickController::SetBuildOff() {
    // Already off: returning here also keeps the tutorial check in SetActionBtn from running
    // again.
    if (!isBuild) return;
    // Build mode is the building screen: closing it switches the panel back.
    if (PanelBuilding* building = PanelBuilding::instance(); building && building->IsOpen())
        building->Close();
    else
        SetActionBtn(false);
}

void JoystickController::refresh() {
    for (auto& o : BtnMove)
        if (engine::GameObject* g = o.get()) g->setActive(!isBuild);
    // Taps on the world place and take away pieces while building.
    if (PanelInteraction* action = PanelInteraction::Instance()) action->isBuild = isBuild;
    // Sent last, because the circle's visibility depends on isBuild.
    WorldEvents::UpdateAimCircle();
}

void JoystickController::UpdateAimCircle() {
    engine::GameObject* aim = goAim.get();
    if (!aim) return;
    // While building, the circle shows whatever the weapon; otherwise only with a shooting weapon
    // equipped.
    aim->setActive(isBuild || MyPlayer::instance().items.ShootingWeaponIsEqiped());
}

void JoystickController::UpdateSpeedImage() {
    UserControlPerson* control = UserControlPerson::instance();
    if (!control) return;
    // Runs before isRunning is read, so the indicator shows the state after the rule is applied.
    UserControlPerson::UpdateSpeedRule();
    if (engine::GameObject* indicator = speedEnabled.get()) indicator->setActive(control->isRunning);
}

void JoystickController::JumpButtonClick() {
    if (UserControlPerson* control = UserControlPerson::instance()) control->JumpClick();
}

// Starts the hold that JumpButtonUp ends.
void JoystickController::JumpButtonDown() {
    if (UserControlPerson* control = UserControlPerson::instance()) control->JumpHold(true);
}

void JoystickController::JumpButtonUp() {
    if (UserControlPerson* control = UserControlPerson::instance()) control->JumpHold(false);
}

void JoystickController::SpeedButtonSwith() {
    if (UserControlPerson* control = UserControlPerson::instance()) control->RunClick();
}

void JoystickController::SwitchAnimator() {
    if (UserControlPerson* control = UserControlPerson::instance()) control->SwitchAnimator();
    // Outside the check above, so the tutorial can advance even without a controlled person.
    if (!MyPlayer::instance().tutorial.tutorialQuest) WorldEvents::TutorialNextStep();
}
