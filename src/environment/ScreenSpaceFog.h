#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

#include <memory>

/// Haze over the whole view: a grid spanning the screen, drawn with the fog material just in
/// front of its camera after the scene. The grid is built here unless the scene gives a mesh.
class ScreenSpaceFog : public engine::Component {
public:
    std::shared_ptr<engine::Material> material;
    std::shared_ptr<engine::Mesh> fullScreenQuadMesh; ///< the scene's, or built here
    float meshScale = 1;
    int xGridSize = 40;
    int yGridSize = 25;
    bool init = false;
    engine::Ref<engine::Camera> cam;
    float zOffset = 0;
    bool proceduralGridMesh = false;

    void OnEnable() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    void place();
    engine::Ref<engine::GameObject> m_quad; ///< carries the mesh in front of the camera
};
