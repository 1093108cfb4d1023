/*
 * Adds the combat pieces to a body that PlayerRig has already built. RegisterProjectiles and build
 * both walk the quiver items of the item table: one registers a flying template for each arrow,
 * the other hangs a hidden model of each in the hand under the same item name. build also creates
 * the target-finding trigger, the skill effects and a single fireball, and connects them to the
 * controllers on the player. The returned struct merely points at components living on those
 * objects.
 */
#include "player/PlayerCombatRig.h"

#include "player/Bullet.h"
#include "player/Fireboll.h"
#include "player/ItemModels.h"
#include "player/PlayerAutoTarget.h"
#include "player/PlayerRig.h"
#include "player/PlayerSkillsEnable.h"
#include "player/ShootController.h"
#include "player/SkillCaster.h"

#include "environment/MeshTrail.h"

#include "base/ItemCollection.h"
#include "base/ItemTemplate.h"
#include "core/Scenery.h"

#include "core/ParseObjects.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/templates/Templates.h"

#include <string>
#include <vector>

namespace {

using engine::GameObject;

constexpr glm::vec4 kFire{1, 0.55f, 0.15f, 1};

// Returns copies of the quiver items in table order, or an empty list when no table is loaded;
// then there are no projectile templates and no held arrows, but the rest still gets built.
std::vector<ItemTemplate> arrows() {
    std::vector<ItemTemplate> out;
    if (auto table = ParseObjects::instance().items())
        for (const ItemTemplate& t : table->Items)
            if (t.slot == EquipedSlot::Quiver) out.push_back(t);
    return out;
}

/// The arrow's model, turned from the upright way the hand holds it to point along +Z.
void arrowShape(engine::GameObject& root, const ItemTemplate& arrow) {
    GameObject* model = root.engine().createObject("Arrow", &root.transform());
    model->transform().setLocalEulerAngles({90, 0, 0});
    ItemModels::Build(*model, arrow);
}

// A pale streak the flying arrow leaves in the air for a moment.
void arrowTrail(engine::GameObject& root) {
    GameObject* o = root.engine().createObject("Trail", &root.transform());
    o->addComponent<engine::MeshFilter>();
    // The material has to be a transparent one for the trail's alpha, 0.75 at the start and 0.1 at
    // the end, to show.
    auto streak = engine::Material::create("Unlit/Transparent", "ArrowTrail");
    streak->setColor({1, 0.97f, 0.88f, 1});
    o->addComponent<engine::MeshRenderer>(streak);
    auto* trail = o->addComponent<MeshTrail>();
    trail->height = 0.08f;
    trail->time = 0.3f;
    trail->minDistance = 0.25f;
    trail->startColor = {1, 1, 1, 0.75f};
    trail->endColor = {1, 1, 1, 0.1f};
}

engine::ParticleSystem* burst(engine::Engine& e, const char* name, engine::Transform* parent,
                              glm::vec4 colour, int count, float speed) {
    GameObject* o = e.createObject(name, parent);
    auto* ps = o->addComponent<engine::ParticleSystem>();
    ps->setMaxParticles(count);
    ps->looping = false;
    ps->duration = 0.5f;
    // Nothing is emitted over time: the whole count comes out in one burst at time 0, and
    // setMaxParticles above leaves room for exactly that many.
    ps->rateOverTime = 0;
    ps->bursts = {{0, count}};
    // Speeds vary between half and full, so a speed of 4 scatters particles at 2 to 4 units per
    // second and fills the burst instead of forming a shell.
    ps->speedMin = speed * 0.5f;
    ps->speedMax = speed;
    ps->spread = 1;
    ps->lifetimeMin = 0.4f;
    ps->lifetimeMax = 0.9f;
    ps->startSize = 0.25f;
    ps->endSizeFactor = 0.2f;
    ps->startColor = colour;
    // The same colour at zero alpha, so particles fade out without changing hue.
    ps->endColor = {colour.r, colour.g, colour.b, 0};
    // In world space, particles already emitted stay behind when the player moves on.
    ps->simulationSpace = engine::ParticleSpace::World;
    ps->material = engine::Material::create("Particles/Billboard", name);
    ps->Stop(); // it woke playing; it plays when asked
    return ps;
}

} // namespace

void PlayerCombatRig::RegisterProjectiles(engine::Templates& templates) {
    // The builder stored under each name captures its arrow by value, because it runs later, when
    // this temporary list no longer exists.
    for (const ItemTemplate& arrow : arrows())
        templates.add("prefab/Bullet/" + arrow.itemName, [arrow](GameObject& root) {
            arrowShape(root, arrow);
            arrowTrail(root);
            root.addComponent<Bullet>()->speed = kArrowSpeed;
        });
}

PlayerCombatRig PlayerCombatRig::build(engine::Engine& e, const PlayerRig& rig) {
    PlayerCombatRig out;
    GameObject* player = rig.player;
    engine::Transform* root = &player->transform();

    // The bow: the arrow leaves from before the chest; the hand holds one arrow of each kind.
    out.shoot = player->addComponent<ShootController>();
    GameObject* point = e.createObject("ArrowPoint", root);
    // At 0.6 ahead the point lies outside the 0.35 radius of the player's controller, so an arrow
    // does not start inside it.
    point->transform().setLocalPosition({0.15f, 1.45f, 0.6f});
    out.shoot->arrowPointT = point;
    // The path follows the names PlayerRig::build gives the body. If it is not found, the arrows
    // hang from the player's root instead.
    engine::Transform* hand = root->find("ModelThird/Hips/Spine/ArmR/RightArm");
    for (const ItemTemplate& arrow : arrows()) {
        GameObject* held = e.createObject(arrow.itemName, hand ? hand : root);
        arrowShape(*held, arrow);
        held->setActive(false);
        out.shoot->arrowsT.emplace_back(held);
    }

    // What is near: a trigger sphere about the player that queries never pick.
    GameObject* zone = e.createObject("PlayerAutoTarget", root);
    zone->setLayer(engine::PhysicsLayers::kIgnoreQueries);
    // Raised to the middle of the body: with a radius of 6 the sphere reaches from 5 below the
    // feet to 7 above them.
    zone->transform().setLocalPosition({0, 1, 0});
    auto* sphere = zone->addComponent<engine::SphereCollider>();
    sphere->setRadius(kNearRadius);
    sphere->setTrigger(true);
    out.autoTarget = zone->addComponent<PlayerAutoTarget>();

    // The skills' effects: a charge when one is unlocked, a burst when one is used.
    auto* effects = player->addComponent<PlayerSkillsEnable>();
    const glm::vec4 colours[] = {kFire, {0.4f, 1, 0.5f, 1}, {0.5f, 0.8f, 1, 1}};
    // Each colour adds one effect to both lists, so charge and particles stay parallel: the same
    // index means the same colour.
    for (const glm::vec4& c : colours) {
        effects->charge.emplace_back(burst(e, "SkillCharge", root, c, 40, 2));
        effects->particles.emplace_back(burst(e, "SkillUse", root, c, 24, 4));
    }
    for (auto& list : {&effects->charge, &effects->particles})
        for (auto& p : *list)
            p->transform().setLocalPosition({0, 1, 0});

    // The fireball flies on its own once cast, so it hangs from the scene, not the player.
    GameObject* ball = e.createObject("Fireboll");
    Scenery::shape(e, "Flame", engine::PrimitiveMeshes::sphere(10, 12), kFire, {0, 0, 0}, glm::vec3(0.5f),
                   &ball->transform());
    auto* fire = ball->addComponent<Fireboll>();
    fire->speed = kFirebollSpeed;
    // Without a parent the explosion does not depend on the ball, and switching the ball off
    // leaves it showing.
    fire->Explosion = burst(e, "Explosion", nullptr, kFire, 60, 6);
    ball->setActive(false);
    out.skills = player->addComponent<SkillCaster>();
    out.skills->fireboll = fire;
    GameObject* cast = e.createObject("CastPoint", root);
    // Further out than the arrow point: 1.2 ahead leaves 0.85 between the cast point and the
    // controller's surface.
    cast->transform().setLocalPosition({0, 1.4f, 1.2f});
    out.skills->castPoint = cast;
    return out;
}
