#include "world/WorldTemplates.h"

#include "world/UniqueObject.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/templates/Templates.h"

#include <memory>
#include <string>

namespace {

enum class Look { Tree, Palm, Rock, Bush, Mound, Beast };

struct Kind {
    const char* folder;
    const char* name;
    int typeId; ///< 0 for scenery
    Look look;
    float halfWidth, height;
    glm::vec4 colour;
};

// Sizes as the baker scatters them, so objects stand where it found room for them.
constexpr Kind kKinds[] = {
    {"prefab/Static/", "palm2", 0, Look::Palm, 1, 8, {0.25f, 0.6f, 0.3f, 1}},
    {"prefab/Resources/", "SmallStone", 1, Look::Rock, 0.4f, 0.4f, {0.55f, 0.55f, 0.52f, 1}},
    {"prefab/Resources/", "AppleBush", 2, Look::Bush, 1.2f, 2, {0.25f, 0.5f, 0.2f, 1}},
    {"prefab/Resources/", "Bush", 3, Look::Bush, 1, 1.5f, {0.3f, 0.55f, 0.25f, 1}},
    {"prefab/Resources/", "BigStone", 4, Look::Rock, 3, 4, {0.5f, 0.5f, 0.48f, 1}},
    {"prefab/Resources/", "ClayPit", 5, Look::Mound, 2, 1, {0.62f, 0.42f, 0.3f, 1}},
    {"prefab/Resources/", "SandPile", 6, Look::Mound, 1, 0.8f, {0.9f, 0.82f, 0.6f, 1}},
    {"prefab/Resources/", "Tree", 7, Look::Tree, 1.5f, 10, {0.2f, 0.5f, 0.22f, 1}},
    {"prefab/Resources/", "BigTree", 8, Look::Tree, 3, 18, {0.18f, 0.45f, 0.2f, 1}},
    {"prefab/Resources/", "CrystalRock", 9, Look::Rock, 1.5f, 3, {0.55f, 0.75f, 0.95f, 1}},
    {"prefab/Resources/", "IronRock", 10, Look::Rock, 2, 3, {0.45f, 0.35f, 0.3f, 1}},
    {"prefab/Dinos/", "Stegosaurus", 1001, Look::Beast, 3, 4, {0.45f, 0.55f, 0.35f, 1}},
    {"prefab/Dinos/", "Pachycephalosaurus", 1003, Look::Beast, 1.5f, 2.5f, {0.6f, 0.5f, 0.35f, 1}},
    {"prefab/Dinos/", "Pteranodon", 1006, Look::Beast, 2, 2, {0.7f, 0.55f, 0.45f, 1}},
    {"prefab/Dinos/", "Compsognathus", 1007, Look::Beast, 0.5f, 1, {0.5f, 0.6f, 0.3f, 1}},
    {"prefab/Dinos/", "Allosaurus", 1009, Look::Beast, 3, 5, {0.55f, 0.4f, 0.3f, 1}},
    {"prefab/Dinos/", "Lion", 1010, Look::Beast, 1, 1.4f, {0.8f, 0.65f, 0.35f, 1}},
    {"prefab/Dinos/", "Plesiosaurus", 1012, Look::Beast, 3, 3, {0.3f, 0.45f, 0.5f, 1}},
    {"prefab/Dinos/", "Crab", 1013, Look::Beast, 0.5f, 0.4f, {0.85f, 0.35f, 0.2f, 1}},
    {"prefab/Dinos/", "Litopterna", 1017, Look::Beast, 0.8f, 1.6f, {0.6f, 0.45f, 0.35f, 1}},
};

// Meshes and materials made once per registration and shared by every copy.
struct Palette {
    std::shared_ptr<engine::Mesh> sphere = engine::PrimitiveMeshes::sphere(10, 12);
    std::shared_ptr<engine::Mesh> capsule = engine::PrimitiveMeshes::capsule(12, 4);
    std::shared_ptr<engine::Mesh> cylinder = engine::PrimitiveMeshes::cylinder(10);
    std::shared_ptr<engine::Material> bark = material({0.5f, 0.36f, 0.22f, 1});
    static std::shared_ptr<engine::Material> material(glm::vec4 colour) {
        auto m = engine::Material::create("Standard");
        m->setColor(colour);
        return m;
    }
};

void part(engine::GameObject& root, const char* name, const std::shared_ptr<engine::Mesh>& mesh,
          const std::shared_ptr<engine::Material>& material, glm::vec3 at, glm::vec3 scale) {
    engine::GameObject* o = root.engine().createObject(name, &root.transform());
    o->addComponent<engine::MeshFilter>(mesh);
    o->addComponent<engine::MeshRenderer>(material);
    o->transform().setLocalPosition(at);
    o->transform().setLocalScale(scale);
}

void build(const Kind& k, const Palette& p, const std::shared_ptr<engine::Material>& own,
           engine::GameObject& root) {
    const float w = k.halfWidth, h = k.height;
    switch (k.look) {
    case Look::Tree:
    case Look::Palm: {
        const float trunk = k.look == Look::Palm ? h * 0.9f : h * 0.55f;
        part(root, "Trunk", p.cylinder, p.bark, {0, trunk * 0.5f, 0}, {w * 0.3f, trunk * 0.5f, w * 0.3f});
        const float crown = k.look == Look::Palm ? h * 0.12f : h * 0.5f;
        part(root, "Crown", p.sphere, own, {0, trunk + crown * 0.3f, 0}, {w * 2.2f, crown, w * 2.2f});
        break;
    }
    case Look::Rock:
        part(root, "Look", p.sphere, own, {0, h * 0.4f, 0}, {w * 2, h, w * 1.7f});
        break;
    case Look::Bush:
        part(root, "Look", p.sphere, own, {0, h * 0.5f, 0}, {w * 2, h, w * 2});
        break;
    case Look::Mound:
        part(root, "Look", p.sphere, own, {0, 0, 0}, {w * 2, h * 2, w * 2});
        break;
    case Look::Beast:
        part(root, "Body", p.capsule, own, {0, h * 0.55f, 0}, {w * 1.2f, h * 0.5f, w * 2});
        break;
    }
    if (k.typeId == 0) return;
    root.addComponent<UniqueObject>()->typeId = k.typeId;
    if (k.look == Look::Beast) return;
    // Resources stand in the way; ground snapping lands on them.
    root.setTag("StaticResource");
    auto* box = root.addComponent<engine::BoxCollider>();
    box->setStatic(true);
    box->setSize({w * 2, h, w * 2});
    box->setCenter({0, h * 0.5f, 0});
}

} // namespace

namespace WorldTemplates {

void Register(engine::Templates& templates) {
    auto palette = std::make_shared<const Palette>();
    for (const Kind& k : kKinds) {
        auto own = Palette::material(k.colour);
        templates.add(std::string(k.folder) + k.name,
                      [&k, palette, own](engine::GameObject& root) { build(k, *palette, own, root); });
    }
}

} // namespace WorldTemplates
