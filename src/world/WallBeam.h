#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/vec3.hpp>

namespace engine {
class BoxCollider;
}

/// A post at one end of a wall. Once the wall is placed it looks along the wall's line and
/// across it: at a joint shared with another wall only one of the two posts shows, a corner with
/// one wall to the side gets a corner post, and a wall end standing alone shows none.
class WallBeam : public engine::Component {
public:
    engine::Ref<engine::GameObject> goAngle; ///< the corner post; may be absent
    engine::Ref<engine::GameObject> goBeam;  ///< the straight post
    engine::Ref<WallBeam> collBeam;          ///< another post found by a ray test; never cleared
    float dist = 10;
    int Res1 = 0, Res2 = 0, Res3 = 0;

    void Awake() override;
    void DisableBeam();
    /// 0 hides both posts, 1 shows the straight one, 2 the corner one (the straight one without).
    void SetActiveBeam(int state);
    /// 2 when the ray meets another post (kept in `collBeam`), 1 when it meets a wall, else 0.
    int ChechRay(const glm::vec3& origin, const glm::vec3& direction, float length);
    void UpdateBeam();

private:
    engine::BoxCollider* BC = nullptr;
};
