#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <vector>

namespace engine {
class GameObject;
} // namespace engine
struct EventUpdateAimCircle;
struct EventUpdateSpeedBtn;

/// The HUD's button panel: jump (held, it jumps again after each landing), run with its
/// indicator, the view switch, and the aim circle. In build mode the movement buttons make way for the
/// building screen's; build mode is off whenever the panel comes back.
class JoystickController : public engine::Component {
public:
    static JoystickController* Instance() { return s_instance.get(); }

    engine::Ref<engine::GameObject> goAim;
    /// The buttons shown outside build mode (the building screen brings its own).
    std::vector<engine::Ref<engine::GameObject>> BtnMove;
    engine::Ref<engine::GameObject> speedEnabled;
    bool isBuild = false;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetActionBtn(bool build);
    void SwithActionBtn() { SetActionBtn(!isBuild); }
    void SetBuildOff();

    void JumpButtonClick();
    void JumpButtonDown();
    void JumpButtonUp();
    void SpeedButtonSwith();
    /// The view button: first person or over the shoulder.
    void SwitchAnimator();

    /// The run indicator: shown exactly while the player runs (never on an empty stomach).
    void UpdateSpeedImage();
    /// The aim circle: in build mode, or with a shooting weapon in hand.
    void UpdateAimCircle();

private:
    void refresh();
    void onSpeed(const EventUpdateSpeedBtn&) { UpdateSpeedImage(); }
    void onAim(const EventUpdateAimCircle&) { UpdateAimCircle(); }
    static engine::Ref<JoystickController> s_instance;
};
