#pragma once

#include "base/UniqueObject.h"

#include "base/ItemEnums.h"

#include "engine/objects/Object.h"

#include <glm/vec3.hpp>

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Material;
class MeshRenderer;
class Transform;
} // namespace engine

/// A gatherable object in the world: it plays the hit effect, tells the player when the tool in
/// hand is the wrong one, and dissolves when it is used up. Its kind is its type id.
class ResourceObject : public UniqueObject {
public:
    static constexpr float kDissolveSeconds = 2.0f;
    static constexpr float kDissolveStep = 0.1f;

    /// The dissolving variants of the object's materials, index for index with staticMat.
    std::vector<std::shared_ptr<engine::Material>> dissolvingMat;
    std::vector<std::shared_ptr<engine::Material>> staticMat;
    std::string hitFx;                           ///< template spawned on an accepted hit; empty for none
    std::string destroyFx;                       ///< template spawned when it dissolves; empty for none
    engine::Ref<engine::Transform> destroyFXpos; ///< where both effects appear; none: the object

    /// The effect of a gathering hit with a tool of the needed type, or the toast naming the tool.
    void Hit(WeaponType needWeaponId);

    void SpawnObject() override;
    void DespawnObject() override;
    void Show(bool editor) override;

    void SetStaticMaterials() { SetMaterials(dissolvingMat, staticMat); }
    void SetDissolvingMaterials() { SetMaterials(staticMat, dissolvingMat); }
    /// Every renderer's material found in `from` becomes the one at the same index in `to`.
    void SetMaterials(const std::vector<std::shared_ptr<engine::Material>>& from,
                      const std::vector<std::shared_ptr<engine::Material>>& to);
    void SetSliceAmount(float value);
    /// True while the dissolve runs.
    bool dissolving() const { return m_dissolving; }

    void Awake() override;

private:
    engine::Routine dissolve();
    void spawnFx(const std::string& path);
    void restoreLook();

    glm::vec3 m_scale{1, 1, 1};
    bool m_dissolving = false;
};
