/*
 * Builds simple scenery out of primitive meshes, a light and a camera through the engine's object
 * factory. A tree is two shape calls parented to one root, so moving the root carries trunk and
 * crown along. The daylight setup also writes to the renderer's shared settings, so its fog,
 * ambient light and sky reach beyond the object it returns.
 */
#include "core/Scenery.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Renderer.h"

namespace Scenery {

engine::GameObject* shape(engine::Engine& e, std::string name, std::shared_ptr<engine::Mesh> mesh,
                          glm::vec4 colour, glm::vec3 at, glm::vec3 scale, engine::Transform* parent) {
    engine::GameObject* o = e.createObject(name, parent);
    o->addComponent<engine::MeshFilter>(std::move(mesh));
    auto m = engine::Material::create("Standard", name);
    m->setColor(colour);
    o->addComponent<engine::MeshRenderer>(m);
    // Position and scale are local: under a parent they count from the parent's origin.
    o->transform().setLocalPosition(at);
    o->transform().setLocalScale(scale);
    return o;
}

engine::GameObject* tree(engine::Engine& e, std::string name, glm::vec3 at, float height,
                         engine::Transform* parent) {
    engine::GameObject* root = e.createObject(name, parent);
    root->transform().setLocalPosition(at);
    // For height 10 the trunk is 5.5 long: centre at 2.75 and y scale 2.75, which puts its foot at
    // 0 for a mesh reaching one unit either way. The crown is centred at 7.5.
    const float trunk = height * 0.55f;
    shape(e, "Trunk", engine::PrimitiveMeshes::cylinder(12), {0.45f, 0.3f, 0.18f, 1}, {0, trunk * 0.5f, 0},
          {height * 0.08f, trunk * 0.5f, height * 0.08f}, &root->transform());
    shape(e, "Crown", engine::PrimitiveMeshes::sphere(12, 16), {0.2f, 0.55f, 0.25f, 1},
          {0, trunk + height * 0.2f, 0}, glm::vec3(height * 0.55f, height * 0.5f, height * 0.55f),
          &root->transform());
    return root;
}

engine::GameObject* daylight(engine::Engine& e) {
    engine::GameObject* sun = e.createObject("Sun");
    sun->transform().setEulerAngles({45, 35, 0});
    sun->addComponent<engine::Light>()->intensity = 1.1f;
    if (engine::Renderer* r = e.system<engine::Renderer>()) {
        engine::RenderSettings& rs = r->settings();
        rs.ambientLight = {0.35f, 0.36f, 0.4f, 1};
        rs.fog = true;
        rs.fogColor = {0.78f, 0.86f, 0.92f, 1};
        rs.fogStartDistance = 60;
        rs.fogEndDistance = 400;
        // A sky already set is kept, while the fog and ambient values above are overwritten on
        // each call.
        if (!rs.skybox) {
            auto sky = engine::Material::create("Skybox/Gradient", "Sky");
            sky->setColor("_GroundColor", glm::vec4(0.1f, 0.3f, 0.45f, 1));
            rs.skybox = sky;
        }
    }
    return sun;
}

engine::GameObject* camera(engine::Engine& e, glm::vec3 at, glm::vec3 target, float farClip) {
    engine::GameObject* o = e.createObject("Main Camera");
    o->setTag("MainCamera");
    o->transform().setPosition(at);
    // The view direction depends on where the camera stands, so the position is set first.
    o->transform().lookAt(target);
    o->addComponent<engine::Camera>()->farClipPlane = farClip;
    return o;
}

} // namespace Scenery
