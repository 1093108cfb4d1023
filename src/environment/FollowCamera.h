#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
}

class AtmosphereCreator;
class HeightMapTerrainCreator;

/// Keeps its object (the terrain and grass grid, or the ocean plane) under the camera, moving
/// it only in whole steps and looking at the camera only every few frames.
class FollowCamera : public engine::Component {
public:
    engine::Ref<engine::Camera> MainCam; ///< the main camera when empty
    bool fixedVerticalPos = true;
    float verticalPos = -14;
    bool itIsOcean = true;
    engine::Ref<AtmosphereCreator> atmosphereCreator;
    float updateStepHorizontal = 20;
    float updateStepVertical = 8;
    float minStep = 4;
    glm::vec3 minStepPlane{0};
    glm::vec3 camCurrentPos{0}, camOldPos{0};
    int updateXframe = 30;
    engine::Ref<HeightMapTerrainCreator> heightMapTerrainCreator;

    /// The first one made, while it lives.
    static FollowCamera* Instance();

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;
    /// Snaps to the camera at once.
    void ForcedUpdate();

private:
    void reposition();
    void updateGrass();
    void step();
    bool m_started = false;
};
