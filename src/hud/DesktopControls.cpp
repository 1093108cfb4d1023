/*
 * Polls keyboard, mouse and gamepad once per Update and turns them into the calls that the touch
 * HUD makes. Jump, action and camera drag are held states, so a member remembers the last one and
 * the target hears about changes, not about frames. Awake registers the virtual swim axis that
 * Update feeds and OnDestroy removes it. Building keys go through buildKeys, which acts on the
 * open building panel and its BuildScript.
 */
#include "hud/DesktopControls.h"

#include "hud/PanelInteraction.h"
#include "player/MyPlayer.h"
#include "hud/PanelJoystick.h"
#include "player/SkillCaster.h"

#include "player/ThirdPersonCameraController.h"
#include "player/ThirdPersonCharacter.h"
#include "player/UserControlPerson.h"

#include "base/PlayerPets.h"
#include "base/BuildFloor.h"
#include "world/BuildScript.h"
#include "world/PanelBuilding.h"
#include "hud/PanelMap.h"

#include "core/MyGameManager.h"
#include "base/PlayerItemsTemplate.h"

#include "engine/app/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Toggle.h"
#include "engine/window/Screen.h"

#include <cmath>
#include <iterator>

namespace {
constexpr const char* kSwimAxis = "SwimmingVirtualAxis";
// A stick pushed less than this reads as centred.
float deadZone(float v) {
    // A value at or above the threshold passes unscaled, so the result steps from 0 straight to
    // the threshold. Each axis is tested alone, so a nearly level push loses its small vertical
    // part.
    return std::abs(v) < engine::Input::kStickDeadZone ? 0.f : v;
}
} // namespace

void DesktopControls::Awake() {
    if (engine::Input* in = engine().system<engine::Input>()) m_swim = in->registerVirtualAxis(kSwimAxis);
}

void DesktopControls::OnDestroy() {
    // A null m_swim means Awake found no input system, so there is no axis to take back.
    if (m_swim)
        if (engine::Input* in = engine().system<engine::Input>()) in->unregisterVirtualAxis(kSwimAxis);
}

void DesktopControls::Update() {
    const engine::Input* in = engine().system<engine::Input>();
    if (!in || !control) return;
    using engine::GamepadButton;
    using engine::Key;
    const bool pad = in->gamepadConnected();
    // Without a pad both helpers answer false, so a key test can be or-ed with its button.
    auto padDown = [&](GamepadButton b) { return pad && in->gamepadButtonDown(b); };
    auto padHeld = [&](GamepadButton b) { return pad && in->gamepadButton(b); };

    const bool jump = in->getKey(Key::Space) || padHeld(GamepadButton::A);
    // Space and pad A count as one button: pressing the second while the first is held changes
    // nothing, and the release is sent once both are up.
    if (jump != m_jumpHeld) {
        m_jumpHeld = jump;
        control->JumpHold(jump);
    }
    if (m_swim) {
        // Up and down held together cancel to 0. The axis is also updated with 0, so letting go of
        // the keys centres it.
        float v = 0;
        if (jump) v += 1;
        if (in->getKey(Key::C) || padHeld(GamepadButton::B)) v -= 1;
        m_swim->update(v);
    }
    // The left Shift key is the control's own; the pad's stick click does the same.
    if (padDown(GamepadButton::LeftStick)) control->RunClick();
    if (in->getKeyDown(Key::V) || padDown(GamepadButton::Y)) control->SwitchAnimator();
    // While the opening tutorial runs, the map and build mode wait with their HUD buttons.
    const bool tutorialRuns = MyPlayer::instance().tutorial.isEnable;
    if (in->getKeyDown(Key::M) && !tutorialRuns) MapWindow::Toggle();
    if (ThirdPersonCharacter* c = control->m_Character) {
        // The action key presses the HUD's action button: held, it repeats as the button does.
        // On the pet's back it is the pet's bite instead (the pet keys).
        const bool act = !PlayerPets::Current().isRiding() && (in->getKey(Key::E) || padHeld(GamepadButton::X));
        // Mounting the pet with the key still down makes act false, which releases the button here
        // instead of leaving it pressed. Press and click are sent together, so the action does not
        // wait for the key to come up.
        if (PanelInteraction* action = PanelInteraction::Instance(); action && act != m_actionHeld) {
            if (act) {
                action->BtnActionDown();
                action->BtnActionClick();
            } else {
                action->BtnActionUp();
            }
        }
        m_actionHeld = act;
        if (in->getKeyDown(Key::Q) || padDown(GamepadButton::LeftShoulder))
            if (SkillCaster* caster = skills.get()) caster->CastFireboll();
        if (in->getMouseButtonDown(engine::MouseButton::Right) || padDown(GamepadButton::RightShoulder))
            c->AttackButtonClick();
    }

    if (!tutorialRuns) buildKeys(*in, pad);

    // What precedes this works without a camera; the drag and the right stick need one.
    if (!camera) return;
    // A drag with the left button turns the camera, as a finger on the look area does.
    // A press on the movement stick is the stick's, not the camera's.
    const bool mouseDown = in->getMouseButton(engine::MouseButton::Left) && !PanelJoystick::Held();
    if (mouseDown && !m_dragging) {
        m_dragging = true;
        const glm::vec2 screen{float(engine::Screen::width()), float(engine::Screen::height())};
        // Sensitivity and screen size are read again at the start of a drag, so a changed setting
        // counts from the next drag on. The last argument falls back to 1 when the width is 0.
        camera->drag.Init(float(MyGameManager::cameraSesitivity()), screen, screen.x > 0 ? screen.x : 1.f);
        camera->drag.TouchStart(in->touches());
    } else if (!mouseDown && m_dragging) {
        m_dragging = false;
        camera->drag.TouchEnd();
    }
    if (pad) {
        const float dt = engine().time().deltaTime();
        const glm::vec2 stick{deadZone(in->gamepadAxis(engine::GamepadAxis::RightX)),
                              deadZone(in->gamepadAxis(engine::GamepadAxis::RightY))};
        // Scaling by the frame time makes the turn independent of the frame rate: at a speed of
        // 40, a full push held for half a second adds 20 units.
        camera->extraLook += stick * stickLookSpeed * dt;
    }
}

void DesktopControls::buildKeys(const engine::Input& in, bool pad) {
    using engine::GamepadButton;
    using engine::Key;
    PanelBuilding* panel = building.get();
    if (!panel) return;
    if (in.getKeyDown(Key::B) || (pad && in.gamepadButtonDown(GamepadButton::Back))) panel->Toggle();
    if (!panel->IsOpen()) return;
    if (in.getKeyDown(Key::Escape)) {
        panel->Close();
        return;
    }
    if (in.getKeyDown(Key::Tab)) {
        // Wraps from the last tab to the first: with 4 tabs and tab 3 active, (3 + 1) % 4 gives 0.
        const int next = (panel->GetActiveToggle() + 1) % int(panel->toggleGroup.size());
        if (engine::Toggle* t = panel->toggleGroup[std::size_t(next)].get()) t->setIsOn(true);
    }
    static constexpr Key kDigits[] = {Key::Alpha1, Key::Alpha2, Key::Alpha3, Key::Alpha4, Key::Alpha5,
                                      Key::Alpha6, Key::Alpha7, Key::Alpha8, Key::Alpha9};
    // Key 1 is index 0. In a row of 5 pieces, keys 6 to 9 fail the size test and do nothing.
    for (std::size_t i = 0; i < std::size(kDigits); ++i)
        if (in.getKeyDown(kDigits[i]) && i < panel->selectItems.size())
            if (PanelBuildingSlotTemplate* slot = panel->GetChild(int(i))) slot->BtnClick();
    BuildScript* script = panel->buildScript.get();
    if (!script) return;
    if (in.getKeyDown(Key::R)) script->RotateMoveObject();
    if (in.getKeyDown(Key::X)) panel->ClickDelete();
    if (in.getKeyDown(Key::F) || in.getKeyDown(Key::Return)) {
        if (script->BuildType == BuildFloor::delete_) {
            // Deleting needs a point on the screen, and the keys have none, so the centre stands
            // in for the finger: (960, 540) on a 1920 by 1080 screen.
            const glm::vec2 centre{engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
            script->OnPointerDown(centre);
        } else {
            script->AcceptMoveObject();
        }
    }
}
