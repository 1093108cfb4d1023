#pragma once

#include "base/BuildFloor.h"
#include "base/UniqueObject.h"

#include "engine/objects/Object.h"
#include "engine/physics/RaycastHit.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class BuildBlockMoving;
class ItemTemplate;

namespace engine {
class Collider;
}

namespace Verdane::Building {
class BuildingTemplate;
}

/// A building piece: its build type, the piece it was placed on, its size, its colour state and
/// the checks that decide whether it may stand where it is. While it is a ghost it follows the
/// placement ray and re-checks itself every physics step; once placed it is solid. The kinds of
/// piece differ in how they snap and what they check.
class BuildBlock : public UniqueObject {
public:
    static constexpr float blockSizeScale = 0.85f;
    /// Two pieces closer than this (squared) stand in each other's place.
    static constexpr float kNearSqr = 50;
    static constexpr glm::vec4 kValid{0, 1, 0, 1};
    static constexpr glm::vec4 kInvalid{1, 0, 0, 1};
    static constexpr glm::vec4 kSelected{0, 0, 1, 1};
    static constexpr glm::vec4 kNoTint{1, 1, 1, 1};

    BuildFloor buildType = BuildFloor::none;
    std::int32_t clickObjectId = -1; ///< the piece this one was placed on; -1 for a fresh ghost
    bool autorotat = true;           ///< snapping may turn the ghost; a manual turn clears it
    bool isInvalidPos = true;        ///< no valid point found: never placeable
    bool canBuild = false;           ///< result of the last check
    bool isSelect = false;           ///< selected in delete mode

    /// The box collider's size and centre, taken on first use.
    glm::vec3 blockSize();
    glm::vec3 blockCenter();
    void setBlockSize(const glm::vec3& size) { m_blockSize = size; }
    /// The piece it was placed on, looked up among the island's pieces and kept.
    BuildBlock* clickObject();
    void setClickObject(BuildBlock* piece) { m_clickObject = engine::Ref<BuildBlock>(piece); }
    /// The first child when it is named "ColorMesh": the tint overlay.
    engine::GameObject* colorMesh();
    BuildBlockMoving* Moving() const { return m_moving.get(); }

    virtual void InitObjectAction() {}
    /// The piece becomes solid: its fire lights and its navigation obstacles switch on.
    virtual void DestroyObjectAction();
    virtual bool Checks() { return true; }
    /// Where the ghost goes for the placement ray's point; the base takes the point itself.
    virtual glm::vec3 GetCellPos(const glm::vec3& point);
    /// The dominant axis of a direction as a unit step.
    virtual glm::vec3 FindMaxValue(const glm::vec3& d) const;
    virtual void SetColliderEnable(bool value);
    virtual void SetTriggerEnable(bool value);

    /// Makes the piece a ghost of the named item.
    void MyInit(BuildFloor type, std::string_view name, std::int32_t id);
    /// Makes the piece a placed one from its record.
    void LoadObject(BuildFloor type, std::string_view name, Verdane::Building::BuildingTemplate& record);
    void SetMoving(bool value);
    void Select(bool value);
    void SetObstacle(bool value);
    void SetCanBuild(bool value);
    void ChecksCanBuild();
    /// The item whose name is the piece's object name.
    const ItemTemplate* GetTemplate() const;
    void SetClickObj(BuildBlock* piece);
    void SetMaterialColor(const glm::vec4& colour);
    /// A ghost that cannot be built is destroyed at the end of the frame.
    void BuildObject();

    /// True when something stands in the piece's place.
    bool CheckCollision();
    /// -1 when the ray meets a collider whose name holds one of the names, 1 when it meets any
    /// other, 0 when it meets nothing; the piece's own colliders do not count.
    int CheckSide(const glm::vec3& start, const glm::vec3& direction, float length,
                  const std::vector<std::string>& names);
    int CheckDown(const std::vector<std::string>& names);
    int CheckBack(const std::vector<std::string>& names);
    /// The highest ground (or sea surface) under the piece's footprint were it centred at
    /// `centre` (its middle and its four corners, turned with the piece), searched within `reach`
    /// above and below the centre; none when there is neither.
    std::optional<float> HighestGroundUnder(const glm::vec3& centre, float reach);

    /// The anchor: for a wall the anchor of the piece under it (zero when that chain breaks),
    /// else its own position.
    glm::vec3 GetPosition();
    glm::vec3 GetRealPosition() const;
    glm::quat GetRotation() const;
    std::int32_t GetClickObjectId() const { return clickObjectId; }
    std::string GetName() const;

    /// True when the name holds any of the listed strings.
    static bool FindInStringArray(std::string_view text, const std::vector<std::string>& list);
    /// Whether the object is the piece's own or one of its descendants.
    bool IsOwn(const engine::GameObject* object) const;

private:
    glm::vec3 m_blockSize{0};
    glm::vec3 m_blockCenter{0};
    engine::Ref<BuildBlock> m_clickObject;
    engine::Ref<engine::GameObject> m_colorMesh;
    engine::Ref<BuildBlockMoving> m_moving;
    engine::Ref<engine::GameObject> m_lastBlocker; ///< what the overlap test last found in the way
    // The checks run every physics step and the snap every frame: their query results reuse these.
    std::vector<engine::RaycastHit> m_hits;
    std::vector<engine::Collider*> m_overlaps;
};

/// Carried by a ghost: re-checks its piece every physics step, so the colour follows it.
class BuildBlockMoving : public engine::Component {
public:
    engine::Ref<BuildBlock> buildBlock;
    void FixedUpdate() override;
};
