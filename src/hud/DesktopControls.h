#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <memory>

namespace engine {
class Input;
class VirtualAxis;
} // namespace engine

class PanelBuilding;
class SkillCaster;
class UserControlPerson;
class ThirdPersonCameraController;

/// Keyboard, mouse and gamepad on the same controls as the touch screen: the movement axes come
/// from the input's own bindings (WASD, arrows, left stick); here Space or pad A jumps (held:
/// jumps again after each landing) and swims up, C or pad B swims down, Shift or the left stick's
/// click toggles running, E or pad X presses the HUD's action button (held, it repeats; with a bow
/// and arrows in hand and nothing targeted it shoots), Q or the pad's left shoulder casts the
/// fireball once it is unlocked, V or pad Y switches the view, M opens the map, a mouse drag or the
/// right stick turns the camera. B or pad Back opens and closes building; while building, Tab
/// changes the tab, 1 to 9 choose a piece of the row, R turns the piece, F (or Enter) places it, X
/// chooses the delete tool, whose F takes aim at the piece under the screen's centre.
class DesktopControls : public engine::Component {
public:
    UserControlPerson* control = nullptr;
    ThirdPersonCameraController* camera = nullptr;
    engine::Ref<PanelBuilding> building;
    engine::Ref<SkillCaster> skills;
    /// Camera turn per second at a full right-stick push, in drag units.
    float stickLookSpeed = 40;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void buildKeys(const engine::Input& in, bool pad);
    std::shared_ptr<engine::VirtualAxis> m_swim;
    bool m_jumpHeld = false;
    bool m_actionHeld = false;
    bool m_dragging = false;
};
