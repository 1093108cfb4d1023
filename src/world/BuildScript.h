#pragma once

#include "base/BuildFloor.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/physics/Ray.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BuildBlock;
class ItemTemplate;

namespace engine {
class Collider;
struct RaycastHit;
} // namespace engine

namespace Verdane::Building {
class BuildingTemplate;
}

/// Building mode's placement controller. The chosen building item becomes a ghost piece that
/// follows the centre of the screen, snaps to the pieces around it and shows green where it may
/// stand and red where it may not; accepting records it through the player hub. In delete mode
/// the first tap on a piece selects it and a second tap takes it back. It also makes the objects
/// of recorded pieces when the registry announces them.
class BuildScript : public engine::Component {
public:
    static constexpr float RAY_DIST = 100;

    static BuildScript* instance() { return s_instance.get(); }

    engine::Ref<BuildBlock> moveObjects; ///< the ghost
    engine::Ref<BuildBlock> clickObject; ///< the piece under the ray, or the selected piece
    BuildFloor BuildType = BuildFloor::none;
    std::string selectItemName;

    /// What the building panel shows for the controller's state.
    bool btnAccept = false, btnRotate = false, btnDelete = false;
    std::string foundamentHint; ///< the hint line's text key; empty hides it
    bool deleteHint = false;
    /// Told the chosen item, or none for a mode (the comfort bar).
    std::function<void(const ItemTemplate* item, bool remove)> onBuildSelect;

    /// The ray through a screen point (pixels, origin bottom-left); the main camera's by default.
    std::function<std::optional<engine::Ray>(glm::vec2 screenPoint)> screenRay;
    /// The screen's centre in pixels; the window's by default.
    std::function<glm::vec2()> screenCentre;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void SetBuildTypeMove();
    /// Chooses a building item by name, or the mode "move" or "delete".
    void SetBuildType(std::string_view name);
    /// A tap in delete mode.
    void OnPointerDown(glm::vec2 screenPoint);
    void AcceptMoveObject();
    void RotateMoveObject();
    /// Makes the object of a recorded piece under the parent; none when it cannot be made.
    BuildBlock* BuildingSpawn(Verdane::Building::BuildingTemplate& record, engine::Transform* parent);

    static BuildFloor FindBuildType(std::string_view name);
    /// The placement point for a screen point: the nearest piece or ground under it.
    glm::vec3 FindPointOnMap(glm::vec2 screenPoint);
    glm::vec3 FindSetPos();
    /// The nearest hit on a piece or the ground that is not the ghost's own, closer than RAY_DIST.
    const engine::RaycastHit* GetMinHit(const std::vector<engine::RaycastHit>& hits) const;
    static BuildBlock* GetBuildBlock(const engine::Collider* collider);
    void FindDestroyObj(glm::vec2 screenPoint);

private:
    void InstantiateObject();
    void CencleMoveObject();
    void TouchEnd();
    void AcceptMoveObjectBuild();
    void Deselect();
    void SelectPiece(BuildBlock* piece);
    BuildFloor TypeOf(std::string_view itemName) const;
    glm::vec2 centre() const;

    std::vector<engine::RaycastHit> m_hits;
    static engine::Ref<BuildScript> s_instance;
};
