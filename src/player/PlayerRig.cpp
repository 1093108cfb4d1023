/*
 * Assembles the whole player from primitive meshes in one call: controller, third-person body,
 * first-person arms, equipment points, swimming effects and orbit camera. Small helpers each make
 * one kind of piece, and build calls them parents first, since a child needs its parent's
 * transform. Only then does it wire the pieces into the character, equipment, pose and input
 * components and switch off what is not shown at the start. Object names matter: collect,
 * renderer, PlayerCombatRig and the preview stage find parts by them.
 */
#include "player/PlayerRig.h"

#include "player/CharacterModelEvents.h"
#include "player/EquipmentController.h"
#include "player/EquipmentManager.h"
#include "player/EquipmentTables.h"
#include "player/PlayerRigPose.h"
#include "player/ThirdPersonCameraController.h"
#include "player/ThirdPersonCharacter.h"
#include "player/UserControlPerson.h"

#include "base/ItemCollection.h"

#include "core/MyLoad.h"
#include "core/ParseObjects.h"

#include "engine/animation/Animator.h"
#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"

namespace PlayerLayers {
// Names the layers for the physics world; it does not decide which of them collide.
void name(engine::PhysicsWorld& world) {
    world.layers().setName(Water, "Water");
    world.layers().setName(Player, "Player");
    world.layers().setName(PlayerParts, "PlayerParts");
    world.layers().setName(Pet, "Pet");
}
} // namespace PlayerLayers

namespace {

using engine::GameObject;
using engine::PrimitiveMeshes;
using engine::Transform;

// The palette of the default look; the character screen recolours skin and hair.
constexpr glm::vec4 kSkin{0.93f, 0.74f, 0.6f, 1};
constexpr glm::vec4 kHair{0.32f, 0.2f, 0.12f, 1};
constexpr glm::vec4 kShirt{0.86f, 0.42f, 0.25f, 1};
constexpr glm::vec4 kTrousers{0.28f, 0.36f, 0.5f, 1};
constexpr glm::vec4 kBoots{0.3f, 0.22f, 0.16f, 1};
constexpr glm::vec4 kBelt{0.22f, 0.16f, 0.1f, 1};
constexpr glm::vec4 kEye{0.1f, 0.1f, 0.12f, 1};
constexpr glm::vec4 kFoam{0.92f, 0.96f, 1, 1};

// Makes an unscaled, empty pivot. Limbs and bones hang from such nodes so that they can turn
// without distorting what is below them.
GameObject* node(engine::Engine& e, const char* name, Transform* parent, glm::vec3 at, int layer) {
    GameObject* o = e.createObject(name, parent);
    o->transform().setLocalPosition(at);
    o->setLayer(layer);
    return o;
}

GameObject* part(engine::Engine& e, const char* name, std::shared_ptr<engine::Mesh> mesh, glm::vec4 colour,
                 Transform* parent, glm::vec3 at, glm::vec3 scale, int layer) {
    // The scale sits on the visible object itself, so anything hung under a part would be
    // stretched with it. Parts are therefore leaves, and joints are made with node.
    GameObject* o = node(e, name, parent, at, layer);
    o->addComponent<engine::MeshFilter>(std::move(mesh));
    auto m = engine::Material::create("Standard", name);
    m->setColor(colour);
    o->addComponent<engine::MeshRenderer>(m);
    o->transform().setLocalScale(scale);
    return o;
}

// One set of unit shapes is made per build and shared by the body parts; their different sizes
// come from scale alone.
struct Meshes {
    std::shared_ptr<engine::Mesh> sphere = PrimitiveMeshes::sphere(12, 16);
    std::shared_ptr<engine::Mesh> capsule = PrimitiveMeshes::capsule(12, 4);
    std::shared_ptr<engine::Mesh> cube = PrimitiveMeshes::cube();
    std::shared_ptr<engine::Mesh> cylinder = PrimitiveMeshes::cylinder(12);
};

// An arm hanging from its shoulder pivot, with the hand slot at its end.
GameObject* arm(engine::Engine& e, const Meshes& m, const char* name, const char* slot, Transform* parent,
                glm::vec3 at, int layer, GameObject** hand) {
    // The origin is the shoulder joint, and the pieces hang below it along -Y, so turning this
    // node swings the whole arm. On the body the shoulder sits at 0.95 + 0.05 + 0.46 = 1.46, which
    // puts the hand, 0.62 lower, at 0.84.
    GameObject* shoulder = node(e, name, parent, at, layer);
    Transform* s = &shoulder->transform();
    part(e, "Sleeve", m.sphere, kShirt, s, {0, -0.06f, 0}, {0.15f, 0.16f, 0.15f}, layer);
    part(e, "UpperArm", m.capsule, kSkin, s, {0, -0.24f, 0}, {0.1f, 0.17f, 0.1f}, layer);
    part(e, "Forearm", m.capsule, kSkin, s, {0, -0.46f, 0.01f}, {0.09f, 0.15f, 0.09f}, layer);
    *hand = part(e, slot, m.sphere, kSkin, s, {0, -0.62f, 0.02f}, {0.1f, 0.11f, 0.1f}, layer);
    return shoulder;
}

GameObject* leg(engine::Engine& e, const Meshes& m, const char* name, Transform* parent, glm::vec3 at,
                int layer) {
    // The origin is the hip joint. It sits at 0.95 - 0.04 = 0.91 above the feet, so the boot, 0.82
    // lower, is centred at 0.09, just above the ground.
    GameObject* hip = node(e, name, parent, at, layer);
    Transform* h = &hip->transform();
    part(e, "Thigh", m.capsule, kTrousers, h, {0, -0.22f, 0}, {0.15f, 0.24f, 0.15f}, layer);
    part(e, "Shin", m.capsule, kTrousers, h, {0, -0.58f, 0}, {0.12f, 0.22f, 0.12f}, layer);
    part(e, "Boot", m.cube, kBoots, h, {0, -0.82f, 0.05f}, {0.13f, 0.1f, 0.24f}, layer);
    return hip;
}

engine::Animator* animator(GameObject* model, ThirdPersonCharacter* c) {
    auto* a = model->addComponent<engine::Animator>();
    a->loadController("data/animators/Player");
    // The CharacterController moves the player, so the animation must not shift the model away
    // from it.
    a->applyRootMotion = false;
    // Only the character is linked here; build sets the equipment link later, once the
    // EquipmentManager exists.
    model->addComponent<CharacterModelEvents>()->character = c;
    return a;
}

// Where a held item's grip sits: at the hand, under the unscaled shoulder so the item keeps its
// own size; the item's +Y points along the turn given.
GameObject* grip(engine::Engine& e, const char* name, GameObject* shoulder, glm::vec3 turn, int layer) {
    // The drop of 0.62 repeats the hand's offset in arm, so the two must be changed together or
    // held items float off the hand.
    GameObject* o = node(e, name, &shoulder->transform(), {0, -0.62f, 0.03f}, layer);
    o->transform().setLocalEulerAngles(turn);
    return o;
}

// A piece of armour worn over the body, hidden until an item shows it with its material.
engine::MeshRenderer* worn(engine::Engine& e, const char* name, const char* mesh, Transform* parent,
                           glm::vec3 at, glm::vec3 scale, int layer) {
    GameObject* o = node(e, name, parent, at, layer);
    o->transform().setLocalScale(scale);
    // If the mesh cannot be loaded, the object still gets its renderer, so callers receive a valid
    // pointer and the piece simply has no shape to draw.
    if (auto m = MyLoad::mesh(std::string("models/Armor/") + mesh, true))
        o->addComponent<engine::MeshFilter>(std::const_pointer_cast<engine::Mesh>(m));
    auto* r = o->addComponent<engine::MeshRenderer>();
    // Switched off, but still reachable through the returned renderer.
    o->setActive(false);
    return r;
}

// Every renderer under the object whose part has one of the names.
void collect(GameObject& o, std::initializer_list<std::string_view> names,
             std::vector<engine::Ref<engine::MeshRenderer>>& out) {
    // A match does not end the descent: children are searched as well, and results are appended in
    // tree order to whatever the list already holds.
    for (std::string_view n : names)
        if (o.name() == n)
            if (auto* r = o.getComponent<engine::MeshRenderer>()) out.emplace_back(r);
    for (Transform* child : o.transform().children())
        collect(child->gameObject(), names, out);
}

// Returns null when the part or its renderer is missing. build stores the result unchecked, so the
// names passed must match those used in leg and for the hips.
engine::MeshRenderer* renderer(GameObject* limb, const char* part) {
    engine::Transform* t = limb->transform().find(part);
    return t ? t->gameObject().getComponent<engine::MeshRenderer>() : nullptr;
}

} // namespace

PlayerRig PlayerRig::build(engine::Engine& e, engine::Transform* parent, const glm::vec3& at) {
    const int layer = PlayerLayers::Player;
    // The controller object, the collider nodes and the camera pivots use the player's layer,
    // while the visible pieces and the equipment grips go on this one.
    const int parts = PlayerLayers::PlayerParts;
    const Meshes m;
    PlayerRig rig;

    GameObject* player = node(e, "Player", parent, glm::vec3(0), layer);
    player->setTag("Player");
    // Set in world space, overriding the local zero given above, so the parent's own placement
    // does not shift the start.
    player->transform().setPosition(at);
    auto* cc = player->addComponent<engine::CharacterController>();
    cc->setRadius(0.35f);
    cc->setHeight(kHeight);
    // Centring at half the height puts the bottom of the controller at the object's origin, so the
    // given position is where the feet stand.
    cc->setCenter({0, kHeight / 2, 0});
    cc->setStepOffset(0.35f);
    Transform* root = &player->transform();

    // The third-person body. Hips at the waist; the legs hang from them, the spine rises.
    GameObject* third = node(e, "ModelThird", root, glm::vec3(0), parts);
    Transform* t = &third->transform();
    GameObject* hips = node(e, "Hips", t, {0, 0.95f, 0}, parts);
    Transform* h = &hips->transform();
    part(e, "Belt", m.cylinder, kBelt, h, {0, 0.02f, 0}, {0.36f, 0.04f, 0.24f}, parts);
    part(e, "Pelvis", m.sphere, kTrousers, h, {0, -0.04f, 0}, {0.36f, 0.18f, 0.24f}, parts);
    GameObject* legL = leg(e, m, "LegL", h, {-0.1f, -0.04f, 0}, parts);
    GameObject* legR = leg(e, m, "LegR", h, {0.1f, -0.04f, 0}, parts);
    GameObject* spine = node(e, "Spine", h, {0, 0.05f, 0}, parts);
    Transform* s = &spine->transform();
    part(e, "Torso", m.capsule, kShirt, s, {0, 0.26f, 0}, {0.4f, 0.27f, 0.25f}, parts);
    part(e, "Collar", m.cylinder, kShirt, s, {0, 0.5f, 0}, {0.16f, 0.03f, 0.14f}, parts);
    GameObject* handL = nullptr;
    GameObject* handR = nullptr;
    GameObject* armL = arm(e, m, "ArmL", "LeftArm", s, {-0.25f, 0.46f, 0}, parts, &handL);
    GameObject* armR = arm(e, m, "ArmR", "RightArm", s, {0.25f, 0.46f, 0}, parts, &handR);

    // Neck bones: the first holds the head up, the next two turn it to where the player looks.
    GameObject* neck0 = node(e, "Neck0", s, {0, 0.52f, 0}, parts);
    part(e, "Neck", m.cylinder, kSkin, &neck0->transform(), {0, 0.04f, 0}, {0.09f, 0.05f, 0.09f}, parts);
    GameObject* neck1 = node(e, "Neck1", &neck0->transform(), {0, 0.08f, 0}, parts);
    GameObject* neck2 = node(e, "Neck2", &neck1->transform(), {0, 0.02f, 0}, parts);
    GameObject* head = node(e, "Head", &neck2->transform(), {0, 0.13f, 0}, parts);
    Transform* hd = &head->transform();
    part(e, "Skull", m.sphere, kSkin, hd, glm::vec3(0), {0.24f, 0.27f, 0.24f}, parts);
    part(e, "Hair", m.sphere, kHair, hd, {0, 0.05f, -0.02f}, {0.26f, 0.22f, 0.26f}, parts);
    part(e, "Fringe", m.sphere, kHair, hd, {0, 0.09f, 0.07f}, {0.2f, 0.08f, 0.12f}, parts);
    part(e, "EyeL", m.sphere, kEye, hd, {-0.055f, 0.01f, 0.115f}, glm::vec3(0.035f), parts);
    part(e, "EyeR", m.sphere, kEye, hd, {0.055f, 0.01f, 0.115f}, glm::vec3(0.035f), parts);
    part(e, "Nose", m.sphere, kSkin, hd, {0, -0.03f, 0.125f}, {0.04f, 0.05f, 0.04f}, parts);

    // The first-person arms, seen from the eyes.
    GameObject* first = node(e, "ModelFirst", root, {0, 1.5f, 0.15f}, parts);
    GameObject* fpHandL = nullptr;
    GameObject* fpHandR = nullptr;
    GameObject* fpArmL =
        arm(e, m, "ArmL", "LeftArm", &first->transform(), {-0.22f, 0.05f, 0}, parts, &fpHandL);
    GameObject* fpArmR =
        arm(e, m, "ArmR", "RightArm", &first->transform(), {0.22f, 0.05f, 0}, parts, &fpHandR);
    // The arms hang along -Y, and -70 degrees about X swings them forward: each hand ends up about
    // 0.6 ahead of its shoulder and 0.2 below it, in front of the eyes.
    fpArmL->transform().setLocalEulerAngles({-70, 0, 0});
    fpArmR->transform().setLocalEulerAngles({-70, 0, 0});

    // What the character holds and wears.
    EquipmentPoints points;
    // The third-person arm comes first here and in the loop below, so in every hand list index 0
    // belongs to the body and index 1 to the first-person arms.
    for (GameObject* shoulder : {armR, fpArmR}) {
        points.rightHand.push_back(grip(e, "WeaponR", shoulder, {45, 0, 0}, parts));
        points.bothHands.push_back(grip(e, "BothArm", shoulder, {70, 0, 0}, parts));
    }
    for (GameObject* shoulder : {armL, fpArmL}) {
        points.leftHand.push_back(grip(e, "WeaponL", shoulder, {45, 0, 0}, parts));
        points.bow.push_back(grip(e, "Bow", shoulder, {0, 0, 0}, parts));
    }
    GameObject* quiver = node(e, "Quiver", s, {0.1f, 0.1f, -0.17f}, parts);
    quiver->transform().setLocalEulerAngles({-10, 0, -20});
    // Without the mesh the quiver is an empty node, yet both quiver points below stay valid.
    // Without the palette material it has a shape but no renderer.
    if (auto m = MyLoad::mesh("models/Armor/Quiver", true)) {
        quiver->addComponent<engine::MeshFilter>(std::const_pointer_cast<engine::Mesh>(m));
        if (auto palette = MyLoad::material("Materials/Weapon/Palette", true))
            quiver->addComponent<engine::MeshRenderer>(std::const_pointer_cast<engine::Material>(palette));
    }
    points.quiverCase = quiver;
    points.quiverArrows = node(e, "Arrows", &quiver->transform(), {0, 0.05f, 0}, parts);
    // The arrows shown are their projectiles, which point along +Z: they stand up in the quiver.
    points.quiverArrows->transform().setLocalEulerAngles({-90, 0, 0});
    // The arrows are its child, so they are hidden along with it.
    quiver->setActive(false);
    points.helmet.push_back(worn(e, "Helmet", "Helmet", hd, {0, 0.02f, -0.01f}, glm::vec3(1), parts));
    points.tunic.push_back(worn(e, "Tunic", "Tunic", s, {0, 0, 0}, {1.05f, 1, 0.7f}, parts));
    // Trousers have no overlay of their own: their list holds the body's renderers, the pelvis
    // followed by thigh and shin of the left and then the right leg, five in all. Helmet, tunic
    // and boots are separate pieces laid over the body.
    points.trousers.push_back(renderer(hips, "Pelvis"));
    for (GameObject* l : {legL, legR}) {
        points.trousers.push_back(renderer(l, "Thigh"));
        points.trousers.push_back(renderer(l, "Shin"));
        points.boots.push_back(
            worn(e, "BootArmor", "Boot", &l->transform(), {0, -0.82f, 0}, glm::vec3(1), parts));
    }
    auto* equipment = third->addComponent<EquipmentController>();
    // This has to follow the filling of points, which it reads. Without an item table the
    // controller is still created, but its tables are not filled.
    if (auto items = ParseObjects::instance().items()) FillEquipmentTables(*equipment, points, *items);

    // The swimming effects, switched by the character.
    GameObject* bubbles = node(e, "Bubbles", root, {0, 1.9f, 0.15f}, parts);
    // The bubbles zigzag upwards and grow: the first sits at the origin with size 0.05, the fourth
    // at x 0.05 and height 0.36 with size 0.095.
    for (int i = 0; i < 4; ++i)
        part(e, "Bubble", m.sphere, kFoam, &bubbles->transform(), {0.05f * float(i % 2), 0.12f * float(i), 0},
             glm::vec3(0.05f + 0.015f * float(i)), parts);
    GameObject* splash =
        part(e, "WaterSplash", m.cylinder, kFoam, root, {0, 1.72f, 0.3f}, {0.9f, 0.02f, 0.5f}, parts);
    GameObject* trail =
        part(e, "WaterTrail", m.cylinder, kFoam, root, {0, 1.7f, -0.7f}, {0.3f, 0.01f, 0.8f}, parts);
    GameObject* walkCollider = node(e, "CapsuleCollider", root, glm::vec3(0), layer);
    GameObject* swimCollider = node(e, "BoxCollider", root, glm::vec3(0), layer);

    GameObject* pivotThird = node(e, "CameraPaviotThird", root, {0, 1.5f, 0}, layer);
    GameObject* pivotFirst = node(e, "CameraPaviotFirst", root, {0, 1.62f, 0.12f}, layer);

    auto* c = player->addComponent<ThirdPersonCharacter>();
    c->characterController = cc;
    c->modelThird = third;
    c->modelFirst = first;
    c->m_AnimatorThird = animator(third, c);
    c->m_AnimatorFirst = animator(first, c);
    for (GameObject* model : {third, first}) {
        // Both models go into the same lists, so one recolouring reaches the body and the
        // first-person arms alike. Skin gets nine renderers from the body and six from the arms;
        // sleeves and eyes are left out because their names are not given.
        collect(*model, {"UpperArm", "Forearm", "LeftArm", "RightArm", "Neck", "Skull", "Nose"}, c->skin);
        collect(*model, {"Hair", "Fringe"}, c->hair);
    }
    // The tones start out equal to the colours the parts were built with, so the recorded look
    // matches the visible one.
    c->skinTone = kSkin;
    c->hairTone = kHair;
    auto* equip = third->addComponent<EquipmentManager>();
    equip->controller = equipment;
    equip->character = c;
    for (GameObject* model : {third, first})
        model->getComponent<CharacterModelEvents>()->equipment = equip;
    c->headTransform = head;
    // Ordered from the spine outwards, the same order in which the bones are nested.
    c->neck = {neck0, neck1, neck2};
    c->CameraPaviotThird = pivotThird;
    c->CameraPaviotFirst = pivotFirst;
    c->Bubbles = bubbles;
    c->WaterSplash = splash;
    c->WaterTrail = trail;
    c->walkCollider = walkCollider;
    c->swimCollider = swimCollider;
    c->waterScale = kHeight / kWaterHeightUnit;
    auto* pose = third->addComponent<PlayerRigPose>();
    // The pose reads the same animator the character drives, so both follow one state.
    pose->animator = c->m_AnimatorThird;
    pose->model = third;
    pose->hips = hips;
    pose->spine = spine;
    pose->legL = legL;
    pose->legR = legR;
    pose->armL = armL;
    pose->armR = armR;
    auto* fpPose = first->addComponent<PlayerRigPose>();
    fpPose->animator = c->m_AnimatorFirst;
    // Only the arms are assigned, since the first-person model has no hips, spine or legs.
    fpPose->armL = fpArmL;
    fpPose->armR = fpArmR;
    fpPose->firstPerson = true;
    // The starting state is third person, walking and dry: the arms, the swimming effects and the
    // swim collider are off, while the body and the walk collider stay on.
    first->setActive(false);
    bubbles->setActive(false);
    splash->setActive(false);
    trail->setActive(false);
    swimCollider->setActive(false);

    // The orbit camera: a pivot that follows the character, the camera behind and above it.
    GameObject* cameraRig = node(e, "CameraRig", parent, glm::vec3(0), 0);
    // The same 1.5 above the feet as the third-person pivot, so the rig begins at the point it
    // orbits.
    cameraRig->transform().setPosition(at + glm::vec3(0, 1.5f, 0));
    GameObject* cam = node(e, "Main Camera", &cameraRig->transform(), glm::vec3(0), 0);
    cam->setTag("MainCamera");
    cam->transform().setLocalEulerAngles({20, 0, 0});
    cam->addComponent<engine::Camera>()->farClipPlane = 400;
    auto* orbit = cameraRig->addComponent<ThirdPersonCameraController>();
    orbit->m_cam = cam;
    // 2.1 up and 4.6 back puts the camera about 5.1 units from the pivot.
    orbit->defaultOffset = {0, 2.1f, -4.6f};
    orbit->SetCameraOffset(orbit->defaultOffset);
    orbit->curRotationSpace = pivotThird;
    orbit->characterHead = head;
    orbit->rotationSensitivity = 3;
    orbit->yMinLimit = -35;
    orbit->yMaxLimit = 60;
    // A new game opens facing the castaway from a little way off, then swings round behind.
    orbit->settings.time = 3;
    orbit->settings.cameraStartRotation = {-8, 150, 0};
    orbit->settings.cameraStartPos = {0, 1.6f, -6.5f};
    // The opening ends on the normal offset, so the view does not jump when ordinary orbiting
    // takes over.
    orbit->settings.cameraEndPos = orbit->defaultOffset;
    // Linked this late because the camera is created after the character.
    c->m_Cam = cam;

    // Input comes last, since it needs both the finished character and the orbit camera.
    auto* control = player->addComponent<UserControlPerson>();
    control->m_Character = c;
    control->m_CameraController = orbit;

    // The rig only hands out pointers to objects already placed in the scene;
    // PlayerCombatRig::build starts from the player among them.
    rig.player = player;
    rig.character = c;
    rig.control = control;
    rig.cameraRig = cameraRig;
    rig.camera = orbit;
    rig.mainCamera = cam;
    return rig;
}
