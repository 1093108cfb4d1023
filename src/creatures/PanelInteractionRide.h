#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Sprite.h"

#include <glm/vec2.hpp>

#include <memory>
#include <vector>

class UniqueObject;
struct EventAnimalDespawn;
namespace engine {
class Button;
class GameObject;
class UiImage;
class VirtualAxis;
} // namespace engine

/// The HUD's riding panel: up, down, run, dismount and attack, the up/down axis the ridden pet
/// reads, the choice of a creature to attack (a tap on it, or the nearest by auto-target), and
/// the attack's cool-down. The buttons follow what the ridden creature can do where it is.
class PanelInteractionRide final : public engine::Component {
public:
    static constexpr float WAIT_TIME = 0.1f;
    static constexpr const char* FLYING_AXIS_NAME = "FlyingVirtualAxis";

    static PanelInteractionRide* Instance() { return s_instance.get(); }

    bool isShow = false;
    bool btnActionIsDown = false;
    engine::Ref<engine::GameObject> btnMoveUp, btnMoveDown, btnRun;
    engine::Ref<engine::Button> btnUnSaddle, btnAction;
    engine::SpriteRef spSword, spSwordAttack;
    engine::Ref<engine::UiImage> imgActionCD, imgAction;
    engine::Ref<engine::GameObject> selectObject;
    UniqueObject* _uniqueObject = nullptr;
    /// The on-foot controls, put away while the riding controls are up.
    std::vector<engine::Ref<engine::GameObject>> groundControls;
    float delay = 0, time = 0;

    /// A tap in the world at that screen point.
    void OnPointerDown(const glm::vec2& screenPoint);
    void BtnActionClick();
    /// Gets off the pet (the dismount button is not interactable in the air).
    void BtnUnSaddleClick();
    /// The rider's run mode, as on foot.
    void BtnRunClick();
    void BtnActionDown() { btnActionIsDown = true; }
    void BtnActionUp() { btnActionIsDown = false; }
    void BtnMoveUpPointerDown() { setAxis(1); }
    void BtnMoveDownPointerDown() { setAxis(-1); }
    void BtnMovePointerUp() { setAxis(0); }
    /// The ridden pet's attack began; the controls wait that long.
    void ActionAttackStart(float delaySeconds);
    void OnWaterEnter() { UpdateBtnsStatus(); }
    void OnGroundEnter() { UpdateBtnsStatus(); }
    void OnWaterSwimming() { UpdateBtnsStatus(); }
    void UnderWaterSwimming() { UpdateBtnsStatus(); }
    void ClearSelectObject();
    void UpdateBtnsStatus();
    /// Whether the object is within the pet's reach.
    bool InRange(engine::GameObject* obj) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void setAxis(float value);
    void CheckAll();
    bool CheckAnimal();
    void AutoTarget();
    void RangeCheck();
    void AttackEnd();
    void showSword(bool target);
    void ActionAnimalDespawn(const EventAnimalDespawn& e);

    std::shared_ptr<engine::VirtualAxis> m_flyingVirtualAxis;
    std::vector<engine::Ref<engine::GameObject>> m_putAway;
    engine::InvokeHandle m_tasks[3]{}, m_attackEnd{}, m_cooldown{};
    static engine::Ref<PanelInteractionRide> s_instance;
};
