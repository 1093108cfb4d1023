/*
 * Builds the building pieces in code from a few shared meshes and registers each under its prefab
 * path. Register pairs a name with a material family and a builder; when the template runs, the
 * builder fills the given root object. Most builders start with frame, which adds the tint
 * overlay, the root box and the snapping kind, and then add visible shapes, solid parts and the
 * scripts the piece needs. Shapes are only seen, while solid parts also collide, so a piece with
 * an opening uses a trigger as its root box. All builders share one Kit of meshes and materials.
 */
#include "world/BuildingPieces.h"

#include "world/BuildBlockKinds.h"
#include "world/ChristmasTree.h"
#include "world/FireObject.h"
#include "world/OpenDoorScript.h"
#include "world/PieceCountdown.h"
#include "world/WallBeam.h"

#include "items/CraftPlace.h"
#include "items/PlayerChest.h"

#include "engine/app/Engine.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/templates/Templates.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>

namespace {

using engine::GameObject;
using glm::vec3;
using glm::vec4;

// One grid cell of the building system: walls stand on its edges, so two walls meeting at a
// corner are just far enough apart not to stand in each other's place.
constexpr float kCell = 10;
// Foundation, wall and roof have their root at the bottom, so a foundation fills 0 to 4 above its
// root.
constexpr float kFoundationHeight = 4;
constexpr float kWallHeight = 3.5f;
constexpr float kWallThickness = 0.5f;
// The floor slab is centred on its root instead, reaching 0.2 above and below it.
constexpr float kFloorThickness = 0.4f;
constexpr float kRoofHeight = 2.5f;
// The opening in the wall; the door piece itself is made 0.05 smaller each way so that it fits
// inside.
constexpr float kDoorWidth = 1.8f, kDoorHeight = 2.6f;
// The window opening runs from 1.2 to 2.4 above the wall's foot, and the window piece takes its
// height from the same two numbers.
constexpr float kWindowWidth = 2.0f, kWindowBottom = 1.2f, kWindowTop = 2.4f;

struct Palette {
    // Main colours the body of a piece, trim its edges, posts and frames, and roof the slopes.
    vec4 main, trim, roof;
};

// The island's building materials.
const std::map<std::string, Palette, std::less<>> kFamilies{
    {"Wood", {{0.60f, 0.42f, 0.24f, 1}, {0.40f, 0.27f, 0.15f, 1}, {0.70f, 0.55f, 0.30f, 1}}},
    {"Stone", {{0.63f, 0.63f, 0.60f, 1}, {0.47f, 0.47f, 0.46f, 1}, {0.44f, 0.41f, 0.39f, 1}}},
    {"Clay", {{0.76f, 0.50f, 0.34f, 1}, {0.56f, 0.35f, 0.24f, 1}, {0.64f, 0.31f, 0.22f, 1}}},
    {"Iron", {{0.52f, 0.54f, 0.58f, 1}, {0.34f, 0.35f, 0.39f, 1}, {0.40f, 0.42f, 0.47f, 1}}},
};

/// Meshes and materials shared by every copy of every piece.
class Kit {
public:
    // Each part sizes these shared meshes through its own transform scale, so no piece needs a
    // mesh of its own.
    std::shared_ptr<engine::Mesh> cube = engine::PrimitiveMeshes::cube();
    std::shared_ptr<engine::Mesh> cylinder = engine::PrimitiveMeshes::cylinder(8);
    std::shared_ptr<engine::Mesh> sphere = engine::PrimitiveMeshes::sphere(6, 8);

    std::shared_ptr<engine::Material> lit(vec4 colour) { return get("Standard", colour); }
    std::shared_ptr<engine::Material> glow(vec4 colour) { return get("Unlit/Color", colour); }
    std::shared_ptr<engine::Material> clear(vec4 colour) { return get("Unlit/Transparent", colour); }

private:
    // Equal shader and colour give the same material object, so changing that object affects each
    // part that holds it. A part that needs its own look must ask for another colour or make its
    // own material.
    std::shared_ptr<engine::Material> get(const char* shader, vec4 c) {
        auto key = std::make_tuple(std::string(shader), c.r, c.g, c.b, c.a);
        // The lookup adds an empty entry for a new key, and the reference lets the block below
        // fill it in place.
        auto& m = m_materials[key];
        if (!m) {
            m = engine::Material::create(shader);
            m->setColor(c);
        }
        return m;
    }
    std::map<std::tuple<std::string, float, float, float, float>, std::shared_ptr<engine::Material>>
        m_materials;
};

GameObject* child(GameObject& parent, const std::string& name, vec3 at = vec3(0)) {
    GameObject* o = parent.engine().createObject(name, &parent.transform());
    o->transform().setLocalPosition(at);
    return o;
}

// Adds a visible part without a collider. Yaw and roll are in degrees, and roll about Z is applied
// before yaw about Y, so a tilted part can then be turned round the vertical.
GameObject* shape(GameObject& parent, const char* name, const std::shared_ptr<engine::Mesh>& mesh,
                  const std::shared_ptr<engine::Material>& material, vec3 at, vec3 scale, float yaw = 0,
                  float roll = 0) {
    GameObject* o = child(parent, name, at);
    o->addComponent<engine::MeshFilter>(mesh);
    o->addComponent<engine::MeshRenderer>(material);
    o->transform().setLocalScale(scale);
    if (yaw != 0 || roll != 0)
        o->transform().setLocalRotation(glm::angleAxis(glm::radians(yaw), vec3(0, 1, 0)) *
                                        glm::angleAxis(glm::radians(roll), vec3(0, 0, 1)));
    return o;
}

// Size and centre are in the object's own space, so the object's scale applies on top of them.
engine::BoxCollider* box(GameObject& o, vec3 size, vec3 centre, bool trigger = false, bool isStatic = true) {
    auto* b = o.addComponent<engine::BoxCollider>();
    b->setSize(size);
    b->setCenter(centre);
    b->setTrigger(trigger);
    b->setStatic(isStatic);
    return b;
}

/// A solid part of a piece that rays and bodies meet, seen as one box.
GameObject* solidPart(GameObject& root, Kit& kit, const char* name, vec4 colour, vec3 at, vec3 size) {
    // The scale already carries the size, so the collider below stays a unit box; giving it the
    // size as well would apply that size twice.
    GameObject* o = shape(root, name, kit.cube, kit.lit(colour), at, size);
    // BuildScript accepts hits by this tag and then climbs to the root to find the piece.
    o->setTag("House");
    box(*o, vec3(1), vec3(0));
    return o;
}

/// The common frame of a piece: the tint overlay as first child, the "House" tag, the box that
/// gives its size (a trigger when solid parts of its own carry the collisions) and its kind.
template <class Kind>
Kind* frame(GameObject& root, Kit& kit, vec3 size, vec3 centre, bool openParts = false) {
    // Must be made before the other parts to be the first child. It is 4% larger than the piece,
    // so on a 10 wide side it stands 0.2 outside each face and is not buried in the surface.
    GameObject* overlay =
        shape(root, "ColorMesh", kit.cube, kit.clear({1, 1, 1, 0.42f}), centre, size * 1.04f);
    overlay->setActive(false);
    root.setTag("House");
    // As a trigger this box still gives the size, but BuildScript's piece rays ignore it and meet
    // the solid parts or pass through the opening.
    box(root, size, centre, openParts);
    return root.addComponent<Kind>();
}

// Marks the volume for navigation; it does no colliding, which is left to the boxes.
void obstacle(GameObject& root, vec3 size, vec3 centre) {
    auto* o = root.addComponent<engine::NavMeshObstacle>();
    o->setSize(size);
    o->setCenter(centre);
}

// Foundations, floors, roofs, stairs ----------------------------------------------------------

void foundation(GameObject& root, Kit& kit, const Palette& p) {
    const vec3 size{kCell, kFoundationHeight, kCell};
    auto* kind = frame<BuildBlockType0>(root, kit, size, {0, kFoundationHeight / 2, 0});
    obstacle(root, size, {0, kFoundationHeight / 2, 0});
    // Centred at 3.7 and 0.6 thick, the deck ends exactly at the foundation's height of 4.
    shape(root, "Deck", kit.cube, kit.lit(p.main), {0, kFoundationHeight - 0.3f, 0}, {kCell, 0.6f, kCell});
    // The pillars are 3.4 high and so end at the deck's underside. At 4.5 with a width of 0.9 they
    // reach 4.95, just inside the cell edge at 5.
    for (float x : {-1.f, 1.f})
        for (float z : {-1.f, 1.f})
            shape(root, "Pillar", kit.cube, kit.lit(p.trim),
                  {x * 4.5f, (kFoundationHeight - 0.6f) / 2, z * 4.5f},
                  {0.9f, kFoundationHeight - 0.6f, 0.9f});
    // The skirt lies from 3.0 to 3.4, directly under the deck on the front and back sides.
    for (float z : {-1.f, 1.f})
        shape(root, "Skirt", kit.cube, kit.lit(p.trim), {0, kFoundationHeight - 0.8f, z * 4.7f},
              {kCell, 0.4f, 0.5f});
    // Front steps, shown while nothing else stands in front of the piece.
    GameObject* steps = child(root, "Steps", {0, 0, kCell / 2 + 0.7f});
    // Each step is 0.9 lower and 0.5 further out than the one before: 3.4, 2.5 and 1.6 above the
    // root. They have no colliders.
    for (int i = 0; i < 3; ++i)
        shape(*steps, "Step", kit.cube, kit.lit(p.trim), {0, kFoundationHeight - 0.6f - i * 0.9f, 0.5f * i},
              {2.4f, 0.35f, 0.6f});
    // Hands the steps to the kind, which decides when they are shown; stairs use the same kind but
    // set no such child.
    kind->childObj = steps;
}

void floorPiece(GameObject& root, Kit& kit, const Palette& p) {
    const vec3 size{kCell, kFloorThickness, kCell};
    frame<BuildBlockType3>(root, kit, size, vec3(0));
    shape(root, "Boards", kit.cube, kit.lit(p.main), vec3(0), size);
    // Steps of 2 are exact in a float, so the loop reaches 4 and draws five seams.
    for (float x = -4; x <= 4; x += 2)
        shape(root, "Seam", kit.cube, kit.lit(p.trim), {x, kFloorThickness / 2, 0}, {0.08f, 0.02f, kCell});
}

void roof(GameObject& root, Kit& kit, const Palette& p) {
    frame<BuildBlockType4>(root, kit, {kCell, kRoofHeight, kCell}, {0, kRoofHeight / 2, 0});
    // A rise of 2.5 over half a cell of 5 gives about 26.6 degrees, and the slab length is the
    // hypotenuse, about 5.59, plus 0.4 of overhang.
    const float slope = glm::degrees(std::atan2(kRoofHeight, kCell / 2));
    const float run = std::hypot(kCell / 2, kRoofHeight) + 0.4f;
    // Each slab is centred a quarter cell out at half the roof's height. The sign of the roll
    // makes both fall away from the ridge.
    for (float side : {-1.f, 1.f})
        shape(root, "Slope", kit.cube, kit.lit(p.roof), {side * kCell / 4, kRoofHeight / 2, 0},
              {run, 0.3f, kCell + 0.6f}, 0, -side * slope);
    shape(root, "Ridge", kit.cube, kit.lit(p.trim), {0, kRoofHeight, 0}, {0.5f, 0.5f, kCell + 0.8f});
    for (float z : {-1.f, 1.f})
        shape(root, "Gable", kit.cube, kit.lit(p.main), {0, kRoofHeight * 0.3f, z * (kCell / 2 - 0.2f)},
              {kCell * 0.55f, kRoofHeight * 0.6f, 0.3f});
}

void stairs(GameObject& root, Kit& kit, const Palette& p) {
    const vec3 size{kCell, kFoundationHeight, kCell};
    // The root box is a trigger here, for as a solid box it would fill the whole cell and leave no
    // way up the steps.
    frame<BuildBlockType0>(root, kit, size, {0, kFoundationHeight / 2, 0}, true);
    const float steps = 8;
    // Each step is a solid column from the root's level up, so nothing is open beneath it. The
    // first is 0.5 high at z -4.375 and the last 4 high at z 4.375, level with a foundation's top.
    for (int i = 0; i < int(steps); ++i) {
        const float h = kFoundationHeight * (i + 1) / steps;
        solidPart(root, kit, "StairsStep", i % 2 ? p.main : p.trim,
                  {0, h / 2, -kCell / 2 + kCell * (i + 0.5f) / steps}, {3.2f, h, kCell / steps});
    }
}

// Walls and fences ----------------------------------------------------------------------------

enum class Opening { none, door, window };

/// A post at one end of a wall: a straight one and a corner one, with the box other posts find.
engine::Ref<WallBeam> post(GameObject& root, Kit& kit, const Palette& p, const char* name, float z,
                           float height) {
    GameObject* o = child(root, name, {0, height / 2, z});
    // The post at the negative end is turned half round, so the two ends mirror each other.
    if (z < 0) o->transform().setLocalRotation(glm::angleAxis(glm::radians(180.f), vec3(0, 1, 0)));
    o->setTag("HouseWallBean");
    // The box starts disabled, and its object has a tag of its own, so BuildScript does not take a
    // post for a piece.
    box(*o, {0.8f, height, 0.8f}, vec3(0))->setEnabled(false);
    auto* beam = o->addComponent<WallBeam>();
    beam->goBeam = shape(*o, "Beam", kit.cube, kit.lit(p.trim), vec3(0), {0.7f, height + 0.1f, 0.7f});
    GameObject* corner = child(*o, "Angle");
    shape(*corner, "Upright", kit.cube, kit.lit(p.trim), vec3(0), {0.9f, height + 0.2f, 0.9f});
    shape(*corner, "Cap", kit.cube, kit.lit(p.trim), {0, height / 2 + 0.1f, 0}, {1.1f, 0.2f, 1.1f});
    beam->goAngle = corner;
    // Both forms start hidden; the beam component holds them so that one can be shown later.
    beam->goBeam->setActive(false);
    corner->setActive(false);
    return engine::Ref<WallBeam>(beam);
}

// The wall runs along Z with its thickness along X, so its ends lie at z -5 and 5. The opening is
// left free between solid parts rather than cut from a panel.
void wall(GameObject& root, Kit& kit, const Palette& p, Opening opening) {
    const float h = kWallHeight, t = kWallThickness, half = kCell / 2;
    const vec3 size{t, h, kCell};
    auto* kind = frame<BuildBlockType1>(root, kit, size, {0, h / 2, 0}, opening != Opening::none);
    switch (opening) {
    case Opening::none:
        // Only a closed wall blocks navigation over its full length; an obstacle of this size
        // would also close a doorway.
        obstacle(root, size, {0, h / 2, 0});
        shape(root, "Panel", kit.cube, kit.lit(p.main), {0, h / 2, 0}, size);
        break;
    case Opening::door: {
        // Half the door is 0.9, which leaves 4.1 on each side; the side parts are centred at 2.95
        // and so reach from 0.9 to 5.
        const float w = kDoorWidth / 2, side = half - w;
        for (float s : {-1.f, 1.f})
            solidPart(root, kit, "WallPart", p.main, {0, h / 2, s * (w + side / 2)}, {t, h, side});
        // The lintel fills the rest above the door, from 2.6 to 3.5.
        solidPart(root, kit, "WallPart", p.main, {0, (h + kDoorHeight) / 2, 0},
                  {t, h - kDoorHeight, kDoorWidth});
        shape(root, "Frame", kit.cube, kit.lit(p.trim), {0, kDoorHeight + 0.1f, 0},
              {t + 0.1f, 0.2f, kDoorWidth + 0.3f});
        break;
    }
    case Opening::window: {
        // Half the window is 1, so each side part is 4 long and centred at 3.
        const float w = kWindowWidth / 2, side = half - w;
        for (float s : {-1.f, 1.f})
            solidPart(root, kit, "WallPart", p.main, {0, h / 2, s * (w + side / 2)}, {t, h, side});
        // Two more parts close the wall below the window, from 0 to 1.2, and above it, from 2.4 to
        // 3.5.
        solidPart(root, kit, "WallPart", p.main, {0, kWindowBottom / 2, 0}, {t, kWindowBottom, kWindowWidth});
        solidPart(root, kit, "WallPart", p.main, {0, (h + kWindowTop) / 2, 0},
                  {t, h - kWindowTop, kWindowWidth});
        shape(root, "Sill", kit.cube, kit.lit(p.trim), {0, kWindowBottom, 0},
              {t + 0.2f, 0.15f, kWindowWidth + 0.3f});
        break;
    }
    }
    shape(root, "Cap", kit.cube, kit.lit(p.trim), {0, h - 0.1f, 0}, {t + 0.1f, 0.2f, kCell});
    // Runs across a doorway too, but as a plain shape it has no collider to stop anyone.
    shape(root, "Sole", kit.cube, kit.lit(p.trim), {0, 0.15f, 0}, {t + 0.1f, 0.3f, kCell});
    // The posts are centred 0.1 inside the wall's ends, at -4.9 and 4.9.
    kind->LeftBeam = post(root, kit, p, "PostLeft", -(half - 0.1f), h);
    kind->RightBeam = post(root, kit, p, "PostRight", half - 0.1f, h);
}

void fence(GameObject& root, Kit& kit, const Palette& p) {
    const float h = 1.4f;
    const vec3 size{0.3f, h, kCell};
    // Shares the wall's kind, so it snaps like a wall. Its root box is solid, so the gaps seen
    // between the pickets are closed to bodies and rays.
    auto* kind = frame<BuildBlockType1>(root, kit, size, {0, h / 2, 0});
    obstacle(root, size, {0, h / 2, 0});
    for (float y : {0.5f, 1.1f})
        shape(root, "Rail", kit.cube, kit.lit(p.main), {0, y, 0}, {0.15f, 0.18f, kCell});
    for (float z = -4; z <= 4; z += 2)
        shape(root, "Picket", kit.cube, kit.lit(p.trim), {0, h / 2, z}, {0.2f, h, 0.25f});
    // The same posts as a wall's, only as low as the fence.
    kind->LeftBeam = post(root, kit, p, "PostLeft", -(kCell / 2 - 0.1f), h);
    kind->RightBeam = post(root, kit, p, "PostRight", kCell / 2 - 0.1f, h);
}

// Doors and windows ---------------------------------------------------------------------------

void door(GameObject& root, Kit& kit, const Palette& p) {
    const float w = kDoorWidth - 0.05f, h = kDoorHeight - 0.05f;
    // The root box is a trigger, so what blocks the way is the leaf, which moves with its hinge.
    auto* kind = frame<BuildBlockType2>(root, kit, {0.3f, h, w}, {0, h / 2, 0}, true);
    auto* script = root.addComponent<OpenDoorScript>();
    // The hinge sits at one edge of the door and the leaf is centred half a width from it, so
    // turning the hinge swings the leaf about its edge.
    GameObject* hinge = child(root, "Hinge", {0, 0, -w / 2});
    GameObject* leaf = solidPart(*hinge, kit, "DoorLeaf", p.main, {0, h / 2, w / 2}, {0.12f, h, w});
    // The leaf moves when the door opens, so its box must not be the static one that solidPart
    // makes.
    leaf->getComponent<engine::BoxCollider>()->setStatic(false);
    shape(*hinge, "Brace", kit.cube, kit.lit(p.trim), {0.07f, h / 2, w / 2}, {0.04f, 0.2f, w * 0.9f});
    shape(*hinge, "Knob", kit.sphere, kit.lit({0.85f, 0.75f, 0.3f, 1}), {0.12f, h * 0.45f, w * 0.85f},
          vec3(0.14f));
    // The script is given the hinge, not the panel, so the brace and knob turn along with it.
    script->leaf = hinge;
    // One trigger volume on each side, from 0.3 to 2.3 away from the door's middle, so the two do
    // not overlap. Both report to the same script and are listed in disableObject, which keeps
    // them off while the door is a ghost.
    for (auto [name, x] : {std::pair{"OpenDoorIn", 1.3f}, std::pair{"OpenDoorOut", -1.3f}}) {
        GameObject* side = child(root, name, {x, 1.4f, 0});
        box(*side, {2.0f, 2.4f, w - 0.2f}, vec3(0), true);
        side->addComponent<OpenDoorHelp>()->ODS = script;
        kind->disableObject.emplace_back(side);
    }
}

void window(GameObject& root, Kit& kit, const Palette& p) {
    // The pane is centred at 1.8, the middle of the wall's opening, so the window's root stands at
    // the same height as the wall's.
    const float w = kWindowWidth - 0.05f, h = kWindowTop - kWindowBottom - 0.05f,
                y = (kWindowTop + kWindowBottom) / 2;
    frame<BuildBlockType2>(root, kit, {0.3f, h, w}, {0, y, 0}, true);
    shape(root, "Pane", kit.cube, kit.clear({0.7f, 0.85f, 0.95f, 0.45f}), {0, y, 0}, {0.05f, h, w});
    for (float z : {-w / 2, 0.f, w / 2})
        shape(root, "Mullion", kit.cube, kit.lit(p.trim), {0, y, z}, {0.12f, h, 0.1f});
    for (float dy : {-h / 2, h / 2})
        shape(root, "Transom", kit.cube, kit.lit(p.trim), {0, y + dy, 0}, {0.12f, 0.1f, w});
}

// Camp and interior pieces --------------------------------------------------------------------

void flames(GameObject& root, Kit& kit, vec3 at, float scale) {
    // The fire script goes on the piece's root, while the flame and its halo are separate children
    // that it is handed below.
    auto* fire = root.addComponent<FireObject>();
    GameObject* flame = shape(root, "Flame", kit.sphere, kit.glow({1.0f, 0.55f, 0.12f, 1}),
                              at + vec3(0, 0.25f, 0) * scale, vec3(0.45f, 0.8f, 0.45f) * scale);
    GameObject* glow = shape(root, "Glow", kit.sphere, kit.clear({1.0f, 0.85f, 0.3f, 0.35f}),
                             at + vec3(0, 0.3f, 0) * scale, vec3(0.9f) * scale);
    fire->fires.emplace_back(flame);
    fire->point = glow;
    // Must equal the scale given to the glow above, as it tells the script the glow's full size.
    fire->pointScale = vec3(0.9f) * scale;
}

void firecamp(GameObject& root, Kit& kit) {
    frame<BuildBlockType6>(root, kit, {1.6f, 0.6f, 1.6f}, {0, 0.3f, 0});
    // Seven stones stand evenly on a circle of radius 0.65, about 51.4 degrees apart.
    for (int i = 0; i < 7; ++i) {
        const float a = glm::radians(360.f / 7 * i);
        shape(root, "Stone", kit.sphere, kit.lit({0.5f, 0.5f, 0.48f, 1}),
              {0.65f * std::cos(a), 0.1f, 0.65f * std::sin(a)}, {0.32f, 0.22f, 0.28f});
    }
    // Each log crosses the middle, so three of them 60 degrees apart show six evenly spread ends.
    // The roll of 80 degrees lays them almost flat.
    for (float yaw : {0.f, 60.f, 120.f})
        shape(root, "Log", kit.cylinder, kit.lit({0.42f, 0.27f, 0.15f, 1}), {0, 0.12f, 0},
              {0.12f, 0.45f, 0.12f}, yaw, 80);
    flames(root, kit, {0, 0.15f, 0}, 1);
    root.addComponent<CraftPlace>()->type = "Firecamp";
}

void oven(GameObject& root, Kit& kit) {
    frame<BuildBlockType6>(root, kit, {2.4f, 2.0f, 2.4f}, {0, 1.0f, 0});
    obstacle(root, {2.4f, 2.0f, 2.4f}, {0, 1.0f, 0});
    shape(root, "Base", kit.cube, kit.lit({0.55f, 0.52f, 0.5f, 1}), {0, 0.3f, 0}, {2.4f, 0.6f, 2.4f});
    shape(root, "Dome", kit.sphere, kit.lit({0.72f, 0.46f, 0.32f, 1}), {0, 0.6f, 0}, {2.2f, 2.6f, 2.2f});
    shape(root, "Mouth", kit.cube, kit.lit({0.12f, 0.1f, 0.08f, 1}), {0, 0.9f, 1.0f}, {0.9f, 0.7f, 0.3f});
    shape(root, "Chimney", kit.cylinder, kit.lit({0.5f, 0.48f, 0.46f, 1}), {0.4f, 2.0f, -0.3f},
          {0.25f, 0.4f, 0.25f});
    // The fire is smaller than the camp's and sits forward, near the mouth, instead of in the
    // middle.
    flames(root, kit, {0, 0.6f, 0.8f}, 0.6f);
    root.addComponent<CraftPlace>()->type = "Oven";
}

void wheatFarm(GameObject& root, Kit& kit) {
    frame<BuildBlockType6>(root, kit, {4, 0.4f, 4}, {0, 0.2f, 0});
    shape(root, "Soil", kit.cube, kit.lit({0.36f, 0.25f, 0.16f, 1}), {0, 0.15f, 0}, {4, 0.3f, 4});
    // The crop's origin is the soil's top and its rows start there, so scaling this object in
    // height keeps their feet on the soil.
    GameObject* crop = child(root, "Crop", {0, 0.3f, 0});
    // Steps of 0.75 are exact in a float, so the last row at 1.5 is drawn and there are five.
    for (float x = -1.5f; x <= 1.5f; x += 0.75f)
        shape(*crop, "Row", kit.cube, kit.lit({0.82f, 0.72f, 0.3f, 1}), {x, 0.45f, 0}, {0.25f, 0.9f, 3.6f});
    auto* countdown = root.addComponent<PieceCountdown>();
    countdown->grows = crop;
}

void christmasTree(GameObject& root, Kit& kit) {
    frame<BuildBlockType6>(root, kit, {2, 4.5f, 2}, {0, 2.25f, 0});
    shape(root, "Trunk", kit.cylinder, kit.lit({0.4f, 0.26f, 0.15f, 1}), {0, 0.5f, 0}, {0.3f, 0.5f, 0.3f});
    const vec4 green{0.12f, 0.42f, 0.2f, 1};
    float y = 1.3f, r = 1.9f;
    // Each tier is 1 higher and 0.7 times as wide as the one below: 1.9, 1.33 and about 0.93.
    for (int tier = 0; tier < 3; ++tier, y += 1.0f, r *= 0.7f)
        shape(root, "Tier", kit.sphere, kit.lit(green), {0, y, 0}, {r, 1.3f, r});
    shape(root, "Star", kit.sphere, kit.glow({1.0f, 0.85f, 0.2f, 1}), {0, 4.3f, 0}, vec3(0.35f));
    const vec4 baubles[] = {{0.85f, 0.15f, 0.15f, 1}, {0.2f, 0.35f, 0.85f, 1}, {0.95f, 0.8f, 0.2f, 1}};
    // Colour and height both follow i % 3, so the two baubles of a colour hang at the same height
    // on opposite sides of the tree.
    for (int i = 0; i < 6; ++i) {
        const float a = glm::radians(60.f * i + 15);
        shape(root, "Bauble", kit.sphere, kit.lit(baubles[i % 3]),
              {0.9f * std::cos(a), 1.5f + 0.35f * (i % 3), 0.9f * std::sin(a)}, vec3(0.22f));
    }
    auto* tree = root.addComponent<ChristmasTree>();
    // The area is a child with its own trigger, wider than the tree, so it neither blocks bodies
    // nor changes the size given by the root box.
    GameObject* area = child(root, "TreeArea", {0, 1, 0});
    auto* sphere = area->addComponent<engine::SphereCollider>();
    sphere->setRadius(3.5f);
    sphere->setTrigger(true);
    area->addComponent<ChristmasTreeTrigger>()->tree = tree;
}

void bed(GameObject& root, Kit& kit) {
    const vec3 size{1.4f, 0.7f, 2.4f};
    frame<BuildBlockType6>(root, kit, size, {0, 0.35f, 0});
    obstacle(root, size, {0, 0.35f, 0});
    const vec4 wood{0.45f, 0.3f, 0.18f, 1};
    shape(root, "Frame", kit.cube, kit.lit(wood), {0, 0.2f, 0}, {1.4f, 0.3f, 2.4f});
    shape(root, "Headboard", kit.cube, kit.lit(wood), {0, 0.5f, -1.15f}, {1.4f, 0.9f, 0.12f});
    shape(root, "Mattress", kit.cube, kit.lit({0.92f, 0.9f, 0.84f, 1}), {0, 0.45f, 0.05f},
          {1.3f, 0.2f, 2.2f});
    shape(root, "Blanket", kit.cube, kit.lit({0.3f, 0.5f, 0.62f, 1}), {0, 0.56f, 0.4f}, {1.34f, 0.06f, 1.4f});
    shape(root, "Pillow", kit.cube, kit.lit({1, 1, 1, 1}), {0, 0.6f, -0.85f}, {0.9f, 0.14f, 0.4f});
    // BuildScript looks for this component when a ghost is accepted and then has the bed position
    // saved.
    root.addComponent<SavePoint>();
}

void chest(GameObject& root, Kit& kit) {
    const vec3 size{1.2f, 0.9f, 0.8f};
    frame<BuildBlockType6>(root, kit, size, {0, 0.45f, 0});
    obstacle(root, size, {0, 0.45f, 0});
    shape(root, "Box", kit.cube, kit.lit({0.55f, 0.38f, 0.2f, 1}), {0, 0.3f, 0}, {1.2f, 0.6f, 0.8f});
    shape(root, "Lid", kit.cube, kit.lit({0.5f, 0.34f, 0.18f, 1}), {0, 0.72f, 0}, {1.22f, 0.28f, 0.82f});
    for (float x : {-0.4f, 0.4f})
        shape(root, "Band", kit.cube, kit.lit({0.35f, 0.36f, 0.4f, 1}), {x, 0.45f, 0}, {0.08f, 0.92f, 0.84f});
    shape(root, "Lock", kit.cube, kit.lit({0.85f, 0.75f, 0.3f, 1}), {0, 0.6f, 0.42f}, {0.16f, 0.2f, 0.04f});
    root.addComponent<PlayerChest>()->maxSize = 20;
}

void wallTorch(GameObject& root, Kit& kit) {
    // The bracket below reaches out to negative Z, which makes that the side facing the wall.
    frame<BuildBlockType7>(root, kit, {0.3f, 0.8f, 0.5f}, {0, 0.4f, 0});
    shape(root, "Bracket", kit.cube, kit.lit({0.3f, 0.3f, 0.32f, 1}), {0, 0.3f, -0.15f},
          {0.15f, 0.15f, 0.3f});
    shape(root, "Stick", kit.cylinder, kit.lit({0.42f, 0.27f, 0.15f, 1}), {0, 0.45f, 0},
          {0.07f, 0.25f, 0.07f});
    flames(root, kit, {0, 0.6f, 0}, 0.45f);
}

} // namespace

namespace BuildingPieces {

void Register(engine::Templates& templates) {
    // Each registered builder keeps a share of the kit, so it outlives this function for as long
    // as one of them exists.
    auto kit = std::make_shared<Kit>();
    // An unknown family name throws here, while registering, rather than later when a piece is
    // built.
    auto family = [](const char* f) { return kFamilies.at(f); };
    const auto walls = [](Opening o) {
        return [o](GameObject& r, Kit& k, const Palette& p) { wall(r, k, p, o); };
    };
    // Fits builders without a palette to the common signature. Their family goes unused, yet it
    // must still be a known one.
    const auto plain = [](void (*f)(GameObject&, Kit&)) {
        return [f](GameObject& r, Kit& k, const Palette&) { f(r, k); };
    };
    struct Entry {
        const char* name;
        const char* family;
        std::function<void(GameObject&, Kit&, const Palette&)> build;
    };
    // The names matter beyond the path: BuildScript::FindBuildType reads parts such as "Wall" or
    // "SmallInterior" from an item's name when the item gives no build_floor.
    const std::vector<Entry> pieces{
        {"WoodFoundation", "Wood", foundation},
        {"WoodFloor", "Wood", floorPiece},
        {"WoodStairs", "Wood", stairs},
        {"WoodDoor", "Wood", door},
        {"WoodWindow", "Wood", window},
        {"WoodWall", "Wood", walls(Opening::none)},
        {"WoodWallDoor", "Wood", walls(Opening::door)},
        {"WoodWallWindow", "Wood", walls(Opening::window)},
        {"WoodRoof", "Wood", roof},
        {"WoodFence", "Wood", fence},
        {"StoneFoundation", "Stone", foundation},
        {"StoneWall", "Stone", walls(Opening::none)},
        {"StoneWallDoor", "Stone", walls(Opening::door)},
        {"StoneRoof", "Stone", roof},
        {"ClayFoundation", "Clay", foundation},
        {"ClayWall", "Clay", walls(Opening::none)},
        {"ClayRoof", "Clay", roof},
        {"IronFoundation", "Iron", foundation},
        {"IronWall", "Iron", walls(Opening::none)},
        {"IronRoof", "Iron", roof},
        {"Firecamp", "Wood", plain(firecamp)},
        {"Oven", "Stone", plain(oven)},
        {"WheatFarm", "Wood", plain(wheatFarm)},
        {"ChristmasTree", "Wood", plain(christmasTree)},
        {"BedSmallInterior", "Wood", plain(bed)},
        {"ChestSmallInterior", "Wood", plain(chest)},
        {"WallInteriorTorch", "Wood", plain(wallTorch)},
    };
    // Builder and palette are copied into the lambda, since this list is gone by the time a
    // template runs.
    for (const Entry& e : pieces)
        templates.add(std::string("prefab/Buildings/") + e.name,
                      [kit, build = e.build, palette = family(e.family)](GameObject& root) {
                          build(root, *kit, palette);
                      });
}

} // namespace BuildingPieces
