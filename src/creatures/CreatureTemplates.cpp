/*
 * Builds whole creatures in code from a table of body plans and registers one build function per
 * plan. A build hangs meshes from pivot objects under a Model child, hands the pivots to
 * CreaturePose as joints, and adds collider, animator, sounds, zone, health bar, agent and riding
 * points to the root. What must keep still while the body rolls or bobs hangs from the root and
 * not from Model. Meshes and a few materials are shared through one Shapes, while skin and accent
 * materials are made anew for each build.
 */
#include "creatures/CreatureTemplates.h"

#include "creatures/AnimalAnimator.h"
#include "creatures/AnimalAttractor.h"
#include "creatures/AnimalComponentManager.h"
#include "creatures/AnimalObject.h"
#include "creatures/AnimalsAutoTarget.h"
#include "creatures/CreaturePose.h"
#include "creatures/CreaturesRegistration.h"
#include "creatures/NPCSound.h"
#include "creatures/PanelAnimalIndicators.h"

#include "core/MyLoad.h"
#include "core/MySound.h"
#include "core/SoundBank.h"

#include "engine/animation/Animator.h"
#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Texture.h"
#include "engine/templates/Templates.h"

#include <memory>
#include <string>

namespace {

enum class Extra { None, Plates, Dome, Wings, Flippers, Claws, Mane, Crest };

// One body plan: sizes in world units, with the origin on the ground under the hips.
struct Plan {
    const char* name;
    int typeId;
    glm::vec4 skin, accent;
    float length, hip, bodyW, bodyH; ///< body length, hip height, body width and depth
    int legs;                        ///< 0, 2, 4 or 6
    float legW;
    float neck, head, tail; ///< lengths and head size
    float neckPitch;        ///< degrees forward of upright
    Extra extra;
    float pitch; ///< sound pitch: small creatures squeak, big ones rumble
};

// The build functions that Register hands out keep references to these entries, so the table must
// have static lifetime. A leg count or tail of zero leaves that part out, as for the legs of the
// Plesiosaurus and the tail of the Crab.
constexpr Plan kPlans[] = {
    {"Compsognathus",
     1007,
     {0.5f, 0.6f, 0.3f, 1},
     {0.75f, 0.7f, 0.45f, 1},
     0.7f,
     0.45f,
     0.3f,
     0.3f,
     2,
     0.08f,
     0.3f,
     0.22f,
     0.8f,
     35,
     Extra::None,
     1.6f},
    {"Litopterna",
     1017,
     {0.6f, 0.45f, 0.35f, 1},
     {0.8f, 0.7f, 0.55f, 1},
     1.4f,
     0.9f,
     0.6f,
     0.6f,
     4,
     0.12f,
     0.8f,
     0.35f,
     0.3f,
     20,
     Extra::None,
     1.3f},
    {"Stegosaurus",
     1001,
     {0.45f, 0.55f, 0.35f, 1},
     {0.75f, 0.45f, 0.3f, 1},
     5,
     1.8f,
     2.4f,
     2.2f,
     4,
     0.45f,
     0.8f,
     0.6f,
     3.5f,
     75,
     Extra::Plates,
     0.7f},
    {"Pachycephalosaurus",
     1003,
     {0.6f, 0.5f, 0.35f, 1},
     {0.45f, 0.35f, 0.3f, 1},
     2.2f,
     1.2f,
     1,
     1,
     2,
     0.22f,
     0.7f,
     0.6f,
     1.8f,
     30,
     Extra::Dome,
     0.9f},
    {"Pteranodon",
     1006,
     {0.7f, 0.55f, 0.45f, 1},
     {0.85f, 0.4f, 0.3f, 1},
     1.2f,
     0.9f,
     0.6f,
     0.6f,
     2,
     0.1f,
     0.6f,
     0.5f,
     0.3f,
     25,
     Extra::Wings,
     1.2f},
    {"Allosaurus",
     1009,
     {0.55f, 0.4f, 0.3f, 1},
     {0.8f, 0.7f, 0.55f, 1},
     4.5f,
     2.4f,
     1.8f,
     1.9f,
     2,
     0.4f,
     1.2f,
     1.1f,
     4,
     40,
     Extra::Crest,
     0.6f},
    {"Lion",
     1010,
     {0.8f, 0.65f, 0.35f, 1},
     {0.55f, 0.35f, 0.2f, 1},
     1.6f,
     0.8f,
     0.7f,
     0.7f,
     4,
     0.14f,
     0.3f,
     0.45f,
     0.9f,
     30,
     Extra::Mane,
     1.0f},
    {"Plesiosaurus",
     1012,
     {0.3f, 0.45f, 0.5f, 1},
     {0.7f, 0.75f, 0.7f, 1},
     4,
     0.2f,
     2,
     1.4f,
     0,
     0,
     3.5f,
     0.7f,
     1.5f,
     25,
     Extra::Flippers,
     0.7f},
    {"Crab",
     1013,
     {0.85f, 0.35f, 0.2f, 1},
     {0.95f, 0.6f, 0.4f, 1},
     0.6f,
     0.25f,
     0.9f,
     0.3f,
     6,
     0.06f,
     0,
     0.1f,
     0,
     0,
     Extra::Claws,
     1.8f},
};

// Made once in Register and captured by each build function, so that repeated builds reuse the
// same meshes and the same bar and heart materials.
struct Shapes {
    std::shared_ptr<engine::Mesh> sphere = engine::PrimitiveMeshes::sphere(6, 8);
    std::shared_ptr<engine::Mesh> capsule = engine::PrimitiveMeshes::capsule(8, 2);
    std::shared_ptr<engine::Mesh> cube = engine::PrimitiveMeshes::cube();
    std::shared_ptr<engine::Material> barBack = material({0.15f, 0.12f, 0.12f, 1});
    std::shared_ptr<engine::Material> barFill = material({0.85f, 0.2f, 0.15f, 1});
    std::shared_ptr<engine::Material> hearts = heartsMaterial();
    static std::shared_ptr<engine::Material> material(glm::vec4 colour) {
        auto m = engine::Material::create("Standard");
        m->setColor(colour);
        return m;
    }
    /// The hearts a patted creature gives off: the HUD's heart picture on camera-facing quads.
    static std::shared_ptr<engine::Material> heartsMaterial() {
        auto m = engine::Material::create("Particles/Billboard", "PatHearts");
        if (const auto heart = MyLoad::sprite("UI/Hud/Heart", true))
            m->setMainTexture(std::make_shared<engine::Texture>(*heart, "PatHearts"));
        return m;
    }
};

/// A short puff of hearts rising over the creature's back, played when the player pats it.
void patParticles(engine::GameObject& root, const Shapes& sh, float height) {
    engine::GameObject* o = root.engine().createObject("PatParticles", &root.transform());
    o->transform().setLocalPosition({0, height, 0});
    auto* ps = o->addComponent<engine::ParticleSystem>();
    ps->setMaxParticles(8);
    ps->looping = false;
    ps->duration = 1.5f;
    ps->rateOverTime = 0;
    // Emission comes from these bursts alone, as the rate is zero: 4 hearts at the start and 3 at
    // 0.35 s, 7 in all, which fits the limit of 8.
    ps->bursts = {{0, 4}, {0.35f, 3}};
    ps->boxExtents = {0.5f, 0.1f, 0.5f};
    ps->direction = {0, 1, 0};
    ps->spread = 0.35f;
    ps->speedMin = 0.8f;
    ps->speedMax = 1.5f;
    ps->lifetimeMin = 1.0f;
    ps->lifetimeMax = 1.5f;
    ps->startSize = 0.45f;
    ps->endSizeFactor = 0.6f;
    ps->startColor = {1, 0.85f, 0.9f, 1};
    ps->endColor = {1, 0.85f, 0.9f, 0};
    ps->simulationSpace = engine::ParticleSpace::World;
    ps->material = sh.hearts;
    // Only a pat plays it, not the body coming out of the pool.
    ps->playOnAwake = false;
    ps->Stop();
}

engine::GameObject* child(engine::GameObject& parent, const char* name, glm::vec3 at, glm::vec3 euler = {}) {
    engine::GameObject* o = parent.engine().createObject(name, &parent.transform());
    o->transform().setLocalPosition(at);
    o->transform().setLocalEulerAngles(euler);
    return o;
}

// The scale is set on the object itself and so passes to its children. That is why limbs hang from
// unscaled child() pivots; only HpFill sits under a scaled mesh.
engine::GameObject* mesh(engine::GameObject& parent, const char* name, const std::shared_ptr<engine::Mesh>& m,
                         const std::shared_ptr<engine::Material>& mat, glm::vec3 at, glm::vec3 scale,
                         glm::vec3 euler = {}) {
    engine::GameObject* o = child(parent, name, at, euler);
    o->addComponent<engine::MeshFilter>(m);
    o->addComponent<engine::MeshRenderer>(mat);
    o->transform().setLocalScale(scale);
    return o;
}

// Reads the rest angles from the object as it stands, so the pivot needs its final local rotation
// before this call; CreaturePose adds its offsets to them.
CreaturePose::Joint joint(engine::GameObject* o, float phase = 0, float side = 1) {
    CreaturePose::Joint j;
    j.part = o;
    j.rest = o->transform().localEulerAngles();
    j.phase = phase;
    j.side = side;
    return j;
}

// The pitch range spans 8 percent either side of the plan's pitch, so 0.6 gives 0.552 to 0.648.
// When the bank has no clip of that name, the MySound is still linked but its list stays empty.
void sound(engine::GameObject& set, const char* name, const char* clip, float pitch,
           engine::Ref<MySound>& into) {
    engine::GameObject* o = child(set, name, {0, 0, 0});
    auto* src = o->addComponent<engine::AudioSource>();
    src->setSpatial(true);
    src->setRolloff(engine::AudioRolloff::Logarithmic, 3, 120);
    auto* s = o->addComponent<MySound>();
    s->is2DSound = false;
    s->pitchMin = pitch * 0.92f;
    s->pitchMax = pitch * 1.08f;
    if (auto c = SoundBank::clip(clip)) s->multipleSounds.push_back(std::move(c));
    into = s;
}

void body(const Plan& p, const Shapes& sh, engine::GameObject& root) {
    auto skin = Shapes::material(p.skin);
    auto accent = Shapes::material(p.accent);
    engine::GameObject* model = child(root, "Model", {0, 0, 0});
    auto* pose = root.addComponent<CreaturePose>();
    pose->model = model;
    // The body's centre lies a quarter of its depth above the hips: 1.8 + 2.2 * 0.25 = 2.35 for
    // the Stegosaurus.
    const float bodyY = p.hip + p.bodyH * 0.25f;
    mesh(*model, "Body", sh.sphere, skin, {0, bodyY, 0}, {p.bodyW, p.bodyH, p.length});
    // Legs hang from pivots at the hips, so a turn of the pivot swings the whole leg.
    const float legLen = std::max(p.hip, 0.05f);
    for (int i = 0; i < p.legs; ++i) {
        const int pair = i / 2;
        const float side = i % 2 == 0 ? -1.f : 1.f;
        const int pairs = p.legs / 2;
        // A single pair stands a little behind the middle, and its own case avoids dividing by
        // pairs - 1 = 0. Otherwise the pairs spread evenly from 0.3 to -0.3 of the length: three
        // pairs land at 0.3, 0 and -0.3.
        const float z =
            pairs == 1 ? -0.1f * p.length : p.length * (0.3f - 0.6f * float(pair) / float(pairs - 1));
        const float x = side * (p.legs == 6 ? p.bodyW * 0.55f : p.bodyW * 0.32f);
        // Six-legged bodies splay their legs 50 degrees outwards; joint() below takes this tilt as
        // rest, so the stride about x is added to it.
        engine::GameObject* hip = child(*model, "Leg", {x, p.hip + 0.02f, z},
                                        p.legs == 6 ? glm::vec3(0, 0, side * 50) : glm::vec3(0));
        mesh(*hip, "Limb", sh.capsule, skin, {0, -legLen * 0.5f, 0}, {p.legW, legLen * 0.5f, p.legW});
        // Diagonal pairs step together; bipeds alternate.
        pose->legs.push_back(joint(hip, (pair % 2 == 0) == (side < 0) ? 0.0f : 0.5f));
    }

    if (p.neck > 0 || p.head > 0) {
        // The head undoes the neck's pitch with the opposite turn, so it faces level at rest
        // whatever the neck's slope: the Plesiosaurus has 25 on the neck and -25 on the head. Only
        // the neck becomes a joint, and the head rides along with it.
        engine::GameObject* neck =
            child(*model, "Neck", {0, bodyY + p.bodyH * 0.2f, p.length * 0.42f}, {p.neckPitch, 0, 0});
        if (p.neck > 0)
            mesh(*neck, "NeckLook", sh.capsule, skin, {0, p.neck * 0.5f, 0},
                 {p.head * 0.6f, p.neck * 0.5f + p.head * 0.3f, p.head * 0.6f});
        engine::GameObject* head = child(*neck, "Head", {0, p.neck, 0}, {-p.neckPitch, 0, 0});
        mesh(*head, "Skull", sh.sphere, skin, {0, 0, p.head * 0.3f}, {p.head, p.head * 0.8f, p.head * 1.6f});
        mesh(*head, "Jaw", sh.sphere, accent, {0, -p.head * 0.25f, p.head * 0.45f},
             {p.head * 0.75f, p.head * 0.35f, p.head * 1.2f});
        if (p.extra == Extra::Dome)
            mesh(*head, "Dome", sh.sphere, accent, {0, p.head * 0.4f, p.head * 0.1f},
                 glm::vec3(p.head * 1.05f));
        if (p.extra == Extra::Crest)
            mesh(*head, "Crest", sh.cube, accent, {0, p.head * 0.45f, p.head * 0.3f},
                 {p.head * 0.12f, p.head * 0.3f, p.head * 0.9f});
        if (p.extra == Extra::Mane)
            mesh(*head, "Mane", sh.sphere, accent, {0, 0, 0}, glm::vec3(p.head * 1.7f));
        if (p.extra == Extra::Wings)
            mesh(*head, "Beak", sh.capsule, accent, {0, 0, p.head * 1.4f},
                 {p.head * 0.2f, p.head * 0.9f, p.head * 0.2f}, {90, 0, 0});
        pose->neck = joint(neck);
    }
    if (p.tail > 0) {
        // The tail mesh extends along the pivot's own y axis, so -100 degrees lays it backwards
        // and about 10 degrees below level. Without a tail, pose->tail keeps no part and
        // CreaturePose skips it.
        engine::GameObject* tail = child(*model, "Tail", {0, bodyY, -p.length * 0.42f}, {-100, 0, 0});
        mesh(*tail, "TailLook", sh.capsule, skin, {0, p.tail * 0.5f, 0},
             {p.bodyW * 0.22f, p.tail * 0.5f, p.bodyW * 0.22f});
        pose->tail = joint(tail);
    }
    switch (p.extra) {
    case Extra::Plates:
        for (int i = 0; i < 5; ++i) {
            const float z = p.length * (0.3f - 0.15f * float(i));
            // The height factor peaks between plates 1 and 2: 0.375, 0.425, 0.425, 0.375 and 0.325
            // of the body depth from front to back.
            mesh(*model, "Plate", sh.cube, accent, {0, bodyY + p.bodyH * 0.5f, z},
                 {0.15f, p.bodyH * (0.45f - 0.05f * std::abs(float(i) - 1.5f)), p.length * 0.14f}, {0, 0, 0});
        }
        break;
    case Extra::Wings:
        for (float s : {-1.f, 1.f}) {
            engine::GameObject* w = child(*model, "Wing", {s * p.bodyW * 0.45f, bodyY + p.bodyH * 0.2f, 0});
            // Moved out by half its width, 1.32 of 2.64 for a length of 1.2, so that a beat turns
            // it about the shoulder end and not about its middle. The side given to joint()
            // mirrors the beat.
            mesh(*w, "Membrane", sh.cube, accent, {s * p.length * 1.1f, 0, 0},
                 {p.length * 2.2f, 0.06f, p.length * 0.8f});
            pose->wings.push_back(joint(w, 0, s));
        }
        break;
    case Extra::Flippers:
        for (int i = 0; i < 4; ++i) {
            const float s = i % 2 == 0 ? -1.f : 1.f;
            const float z = i < 2 ? p.length * 0.25f : -p.length * 0.25f;
            engine::GameObject* f =
                child(*model, "Flipper", {s * p.bodyW * 0.45f, bodyY - p.bodyH * 0.2f, z});
            mesh(*f, "Fin", sh.sphere, accent, {s * p.bodyW * 0.5f, 0, 0},
                 {p.bodyW * 1.1f, 0.12f, p.bodyW * 0.4f});
            // Flippers, and claws below, go into the same list as wings, so the Fly motion beats
            // them and the other motions leave them at rest.
            pose->wings.push_back(joint(f, 0, s));
        }
        break;
    case Extra::Claws:
        for (float s : {-1.f, 1.f}) {
            engine::GameObject* arm = child(*model, "Claw", {s * p.bodyW * 0.35f, bodyY, p.length * 0.5f});
            mesh(*arm, "Pincer", sh.sphere, accent, {0, 0, p.bodyW * 0.3f},
                 {p.bodyW * 0.35f, p.bodyW * 0.25f, p.bodyW * 0.5f});
            pose->wings.push_back(joint(arm, 0, s));
        }
        break;
    default:
        break;
    }

    // The bodies the player's aim and the creatures' zones meet.
    auto* box = root.addComponent<engine::BoxCollider>();
    // The height has a floor of 0.4, and the centre uses the same value halved, so the box stands
    // on the ground at the root's origin. The two expressions must change together: hip 1.8 and
    // depth 2.2 give a height of 4 and a centre at 2.
    box->setSize({p.bodyW * 1.2f, std::max(p.hip + p.bodyH, 0.4f), p.length * 1.2f});
    box->setCenter({0, std::max(p.hip + p.bodyH, 0.4f) * 0.5f, 0});

    auto* animator = root.addComponent<engine::Animator>();
    animator->loadController("data/animators/Creature");
    animator->applyRootMotion = false;
    pose->animator = animator;
    // Replaces the default of 28. CreaturePose multiplies it by the pace up to 1.6, so a biped
    // swings at most 54.4 degrees each way.
    pose->stride = p.legs == 2 ? 34.f : 26.f;

    engine::GameObject* sounds = child(root, "NPCSound", {0, bodyY, 0});
    auto* set = sounds->addComponent<NPCSound>();
    sound(*sounds, "attack", "dino_attack", p.pitch, set->attack);
    sound(*sounds, "stand", "dino_stand", p.pitch, set->stand);
    sound(*sounds, "death", "dino_death", p.pitch, set->death);
    sound(*sounds, "step", "dino_step", p.pitch, set->step);
    sound(*sounds, "findTarget", "dino_find", p.pitch, set->findTarget);
    sound(*sounds, "getDamage", "dino_damage", p.pitch, set->getDamage);
    sound(*sounds, "eat", "dino_eat", p.pitch, set->eat);
    sound(*sounds, "roar", "dino_roar", p.pitch, set->roar);
    if (p.extra == Extra::Wings) sound(*sounds, "wings", "dino_wings", p.pitch, set->wings);

    patParticles(root, sh, p.hip + p.bodyH * 1.2f + 0.3f);

    // A child of its own lets the zone have a layer and a trigger apart from the box on the root;
    // the Zone layer's collision rules are set in CreatureLayers::name.
    engine::GameObject* zone = child(root, "AutoTarget", {0, 0, 0});
    zone->setLayer(CreatureLayers::Zone);
    auto* sphere = zone->addComponent<engine::SphereCollider>();
    sphere->setTrigger(true);
    sphere->setRadius(10);
    zone->addComponent<AnimalsAutoTarget>();

    // The health bar floats over the back, a dark frame with its red fill.
    engine::GameObject* anchor = child(root, "IndicatorAnchor", {0, p.hip + p.bodyH * 1.3f + 0.5f, 0});
    engine::GameObject* panel = child(*anchor, "Indicators", {0, 0, 0});
    engine::GameObject* bar = mesh(*panel, "HpBar", sh.cube, sh.barBack, {0, 0, 0}, {1.2f, 0.14f, 0.04f});
    // As a child of the bar, the fill is sized in shares of it: 0.8 of the height 0.14 is 0.112,
    // and 1.2 of the thickness 0.04 is 0.048, so it stands out of the frame front and back.
    engine::GameObject* fill = mesh(*bar, "HpFill", sh.cube, sh.barFill, {0, 0, -0.01f}, {1, 0.8f, 1.2f});
    auto* indicators = panel->addComponent<PanelAnimalIndicators>();
    indicators->HpImage = fill;
    // Only the bar is switched off; the panel stays active, and with it the component that holds
    // the link to the fill.
    bar->setActive(false);
    indicators->_indicatorState = AnimalIndicatorState::None;
}

void creature(const Plan& p, const Shapes& sh, engine::GameObject& root) {
    root.setTag("Animals");
    root.setLayer(CreatureLayers::NPC);
    body(p, sh, root);
    auto* agent = root.addComponent<engine::NavMeshAgent>();
    // Narrow bodies still claim a radius of 0.3: a width of 0.3 would give only 0.15.
    agent->radius = std::max(p.bodyW * 0.5f, 0.3f);
    agent->height = p.hip + p.bodyH;
    root.addComponent<AnimalAnimator>()->haveEatAnim = true;
    auto* hub = root.addComponent<AnimalComponentManager>();
    // Called once the collider, animator, sounds, agent and AnimalAnimator are in place, but
    // before AnimalObject is added.
    hub->FindComponent();
    // A pet's saddle on the back, where its rider sits; the camera sits back by the body's size.
    const float back = p.hip + p.bodyH * 0.75f;
    engine::GameObject* saddle = child(root, "Sedlo", {0, back, 0});
    mesh(*saddle, "Seat", sh.cube, Shapes::material({0.42f, 0.25f, 0.12f, 1}), {0, 0, 0},
         {p.bodyW * 0.9f, 0.08f, std::min(p.length * 0.4f, 0.9f)});
    saddle->setActive(false);
    hub->sedloObj = saddle;
    // Kept apart from the saddle, so the seat position does not go inactive with it.
    hub->ridePositions = &child(root, "RidePosition", {0, back + 0.05f, 0})->transform();
    // For the Lion back is 1.325, so the offset is 3.425 up and 6.2 behind.
    hub->CameraOffset = {0, 2.1f + back, -(4.6f + p.length)};
    // The height from which a ridden pet feels the water: a swimmer floats with its waterline
    // just under its origin, a walker wades until the water reaches its flanks.
    const float waterLine = p.extra == Extra::Flippers ? -1.0f : p.hip + p.bodyH * 0.25f;
    hub->SwimWaterLine = &child(root, "SwimWaterLine", {0, waterLine, 0})->transform();
    root.addComponent<AnimalObject>()->typeId = p.typeId;
}

} // namespace

namespace CreatureTemplates {

// Each build function shares ownership of the one Shapes, so it outlives this call and lasts as
// long as any of them is held. The plan is captured by reference, which holds because kPlans is
// static. A creature is built only when its template's function runs.
void Register(engine::Templates& templates) {
    auto shapes = std::make_shared<const Shapes>();
    for (const Plan& p : kPlans)
        templates.add(std::string("prefab/Dinos/") + p.name,
                      [&p, shapes](engine::GameObject& root) { creature(p, *shapes, root); });
    templates.add("prefab/Dinos/Pray", [shapes](engine::GameObject& root) {
        auto meat = Shapes::material({0.55f, 0.18f, 0.15f, 1});
        mesh(root, "Carcass", shapes->sphere, meat, {0, 0.3f, 0}, {1.2f, 0.6f, 2});
        mesh(root, "Ribs", shapes->capsule, Shapes::material({0.9f, 0.88f, 0.8f, 1}), {0, 0.55f, 0},
             {0.3f, 0.6f, 0.3f}, {90, 0, 0});
        root.addComponent<AnimalAttractor>();
    });
}

} // namespace CreatureTemplates
