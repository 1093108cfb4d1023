#include "player/ItemModels.h"

#include "player/Torch.h"

#include "base/ItemCollection.h"

#include "core/MyLoad.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/templates/Templates.h"

#include <memory>
#include <string>

namespace {

// Arrows are not among them: the pool finds an arrow's one template by its name, the projectile
// ("prefab/Bullet/<name>"), which the quiver shows as well.
bool holdable(const ItemTemplate& t) {
    switch (t.slot) {
    case EquipedSlot::LeftArm:
    case EquipedSlot::RightArm:
    case EquipedSlot::BothArm:
        return true;
    default:
        return false;
    }
}

// The torch's glow over its head, whose brightness flickers, and its flame.
void addFire(engine::GameObject& root) {
    engine::Engine& e = root.engine();
    engine::GameObject* light = e.createObject("Light", &root.transform());
    light->transform().setLocalPosition({0, 0.46f, 0});
    light->transform().setLocalScale(glm::vec3(0.09f));
    light->addComponent<engine::MeshFilter>(engine::PrimitiveMeshes::sphere(6, 8));
    auto glow = engine::Material::create("Standard", "TorchGlow");
    glow->setColor({1, 0.55f, 0.15f, 1});
    light->addComponent<engine::MeshRenderer>(glow);
    auto* torch = light->addComponent<Torch>();
    // A restless flicker around full strength, the same each 3-second cycle.
    torch->ac = {{0, 0.9f},     {0.4f, 1.2f},  {0.7f, 0.8f}, {1.1f, 1.1f},
                 {1.6f, 0.85f}, {2.0f, 1.25f}, {2.5f, 0.9f}, {3.0f, 0.9f}};

    engine::GameObject* flame = e.createObject("Flame", &root.transform());
    flame->transform().setLocalPosition({0, 0.46f, 0});
    auto* ps = flame->addComponent<engine::ParticleSystem>();
    ps->setMaxParticles(24);
    ps->rateOverTime = 18;
    ps->lifetimeMin = 0.3f;
    ps->lifetimeMax = 0.5f;
    ps->speedMin = 0.3f;
    ps->speedMax = 0.6f;
    ps->spread = 0.2f;
    ps->startSize = 0.1f;
    ps->endSizeFactor = 0.3f;
    ps->startColor = {1, 0.75f, 0.2f, 0.9f};
    ps->endColor = {0.9f, 0.25f, 0.05f, 0};
    ps->simulationSpace = engine::ParticleSpace::World;
    ps->material = engine::Material::create("Particles/Billboard", "TorchFlame");
    flame->setActive(false); // the torch lights it
}

} // namespace

namespace ItemModels {

void Build(engine::GameObject& root, const ItemTemplate& item) {
    const std::string& itemName = item.itemName;
    engine::GameObject* model = root.engine().createObject("Model", &root.transform());
    if (auto mesh = MyLoad::mesh(std::string(kMeshFolder) + itemName, true)) {
        // Meshes and the palette are shared by every copy and never changed through a copy.
        model->addComponent<engine::MeshFilter>(std::const_pointer_cast<engine::Mesh>(mesh));
        if (auto palette = MyLoad::material(kPalette, true))
            model->addComponent<engine::MeshRenderer>(std::const_pointer_cast<engine::Material>(palette));
    }
    // The torch is the one light the player carries.
    if (item.type == WeaponType::Special) addFire(root);
}

void Register(engine::Templates& templates, const ItemCollection& items) {
    for (const ItemTemplate& t : items.Items)
        if (holdable(t))
            templates.add(std::string(kFolder) + t.itemName,
                          [item = t](engine::GameObject& root) { Build(root, item); });
}

} // namespace ItemModels
