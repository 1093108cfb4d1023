#pragma once

#include "core/WeaponType.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/physics/RaycastHit.h"
#include "engine/ui/Sprite.h"

#include <glm/vec3.hpp>

#include <array>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Transform;
class UiImage;
class VirtualAxis;
} // namespace engine
class CraftPlace;
class DropBoxObject;
class PlayerChest;
class UniqueObject;
struct EventAnimalDespawn;
struct EventBuildingDespawn;
struct EventBuildingSpawn;
struct EventDropItemDestroy;
struct EventItemEqip;
struct EventPlayerDie;
struct EventResourceDespawn;

/// The context action button and the targeting behind it. At most one object is the current
/// target, picked every 0.1 s of game time from the objects near the player or by a tap on the
/// world, and classified into one of seven kinds; the button shows the kind's icon and a press
/// attacks, gathers, opens or picks up. With nothing to act on a press swings at the air or
/// shoots the bow. The hit lands at the animation's hit frame, the button sweeps for the action's
/// duration, and a held button repeats. It also swaps the ground and swimming controls.
class PanelInteraction : public engine::Component {
public:
    enum class CheckResult {
        None = 0,
        Animal,
        Resource,
        DropboxObject,
        SavePoint,
        PlayerChest,
        CraftPlace,
        Activator
    };
    /// The button's pictures, one per situation.
    enum class Icon {
        Hand,
        Axe,
        Kirk,
        Sword,
        SwordAttack,
        BowShoot,
        Dropbox,
        SavePoint,
        PlayerChest,
        CraftDefault,
        Count
    };

    static PanelInteraction* Instance() { return s_instance.get(); }
    static constexpr float WAIT_TIME = 0.1f;
    static constexpr std::string_view SWIMMING_AXIS_NAME = "SwimmingVirtualAxis";
    /// Within this distance of the tutorial's point a target counts as the one it shows.
    static constexpr float kTutorialTargetRadius = 30;

    std::vector<engine::Ref<engine::GameObject>> SwimmingActive, GroundAvtive;
    bool isShow = false, btnActionIsDown = false, isBusy = false;
    engine::Ref<engine::Button> btnAction;
    engine::Ref<engine::UiImage> imgActionCD, imgAction;
    /// The pictures by icon, loaded from "UI/Hud/<name>" when the panel wakes.
    std::array<engine::SpriteRef, std::size_t(Icon::Count)> icons{};
    /// Build mode is on (the build panel's switch).
    bool isBuild = false;

    engine::Ref<engine::GameObject> player;
    engine::Ref<engine::GameObject> selectObject;
    engine::Ref<UniqueObject> uniqueObject;
    /// The resource target's tool (its template), none when the target is not a resource.
    std::optional<WeaponType> selectResource;
    int selectResourceType = 0;
    engine::Ref<engine::GameObject> savePoint;
    engine::Ref<PlayerChest> playerChest;
    engine::Ref<CraftPlace> craftPlace;
    engine::Ref<DropBoxObject> dropBoxObject;
    engine::Ref<engine::GameObject> activator;

    float delay = 0; ///< seconds the current or last action takes
    float time = 0;  ///< seconds into its cooldown
    CheckResult checkResult = CheckResult::None;
    glm::vec3 questTargetPosition{0};
    bool gotTarget = false;
    glm::vec3 selectedHitpoint{0};
    engine::Ref<engine::GameObject> autoSelectObject;

    // Widgets.
    void BtnActionClick();
    void BtnActionDown();
    void BtnActionUp();
    void BtnActionStopAnim();
    void BtnMoveUpPointerDown();
    void BtnMoveDownPointerDown();
    void BtnMovePointerUp();

    /// A tap on the world at a screen point (pixels, origin at the bottom left).
    void OnPointerDown(const glm::vec2& screenPoint);
    /// Reclassifies the current target; false when it is none of the seven kinds.
    bool CheckAll();
    /// Releases the held button (the game menu opens a tab).
    void ResetClick();
    /// The animation's start and hit frame.
    void ActionStart();
    void ActionEvent();
    void OnWaterEnter();
    void OnGroundEnter();
    void OnWaterSwimming();
    void UnderWaterSwimming();

    /// 0 when the target cannot be reached, else its distance (to its "TargetObject" child).
    float GetRange(engine::GameObject* target);
    void ClearSelectObject();
    Icon currentIcon() const { return m_icon; }
    /// The auto-target and distance ticks, run every WAIT_TIME while shown.
    void AutoTargetRepeating();
    void CheckDistanceRepeating();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnApplicationFocus(bool hasFocus) override;

private:
    void SetActionImage(Icon icon);
    Icon idleIcon() const;
    void ActionEmpty();
    void ActionEnd();
    void UpdateActionCD();
    void strike();
    void gather();
    bool hasTarget() const;
    void listen(bool on);
    void onResourceDespawn(const EventResourceDespawn& e);
    void onAnimalDespawn(const EventAnimalDespawn& e);
    void onItemEqip(const EventItemEqip& e);
    void onBuildingSpawn(const EventBuildingSpawn& e);
    void onBuildingDespawn(const EventBuildingDespawn& e);
    void onDropItemDestroy(const EventDropItemDestroy& e);
    void onPlayerDie(const EventPlayerDie& e);
    void despawned(int uniqueId);

    static engine::Ref<PanelInteraction> s_instance;
    Icon m_icon = Icon::Count;
    engine::InvokeHandle m_autoTick{}, m_distanceTick{}, m_cdTick{}, m_end{};
    std::shared_ptr<engine::VirtualAxis> m_swimmingVirtualAxis;
    // Kept between ticks so that measuring the nearby list allocates nothing.
    std::vector<engine::RaycastHit> m_hits;
};
