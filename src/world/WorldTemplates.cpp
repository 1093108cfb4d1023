/*
 * Builds the island's trees, bushes, rocks and pits in code from a few simple meshes. Register
 * adds one builder for each table row under its folder and name; when a builder runs, build sends
 * rows with a type id to buildResource, which adds the resource component and colliders, and makes
 * the rest as plain scenery. The builders share one palette, and each row has one coloured
 * material shared by its copies. Looks and colliders are both scaled from the row's half width and
 * height, so changing a size moves them together.
 */
#include "world/WorldTemplates.h"

#include "world/LowPolyMeshes.h"
#include "world/ResourceObject.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/templates/Templates.h"

#include <cmath>
#include <memory>
#include <string>

namespace {

// Picks the shape in buildResource. Palm has no case there, because its row has type id 0 and is
// built as scenery.
enum class Look { Tree, BigTree, Palm, Pebbles, Rock, Ore, Crystal, Bush, AppleBush, Clay, Sand };

struct Kind {
    const char* folder;
    const char* name;
    int typeId; ///< 0 for scenery
    Look look;
    // Half the side of the footprint and the full height; part offsets, part scales and box sizes
    // are multiples of these two.
    float halfWidth, height;
    glm::vec4 colour;
    const char* block = ""; ///< the solid part's name, which building ghosts are kept off
};

// Sizes as the baker scatters them, so objects stand where it found room for them.
constexpr Kind kKinds[] = {
    {"prefab/Static/", "palm2", 0, Look::Palm, 1, 8, {0.25f, 0.6f, 0.3f, 1}},
    {"prefab/Resources/",
     "SmallStone",
     1,
     Look::Pebbles,
     0.4f,
     0.4f,
     {0.55f, 0.55f, 0.52f, 1},
     "StaticResource"},
    {"prefab/Resources/", "AppleBush", 2, Look::AppleBush, 1.2f, 2, {0.25f, 0.5f, 0.2f, 1}, "Bush"},
    {"prefab/Resources/", "Bush", 3, Look::Bush, 1, 1.5f, {0.3f, 0.55f, 0.25f, 1}, "Bush"},
    {"prefab/Resources/", "BigStone", 4, Look::Rock, 3, 4, {0.5f, 0.5f, 0.48f, 1}, "BigStone"},
    {"prefab/Resources/", "ClayPit", 5, Look::Clay, 2, 1, {0.62f, 0.42f, 0.3f, 1}, "Clay"},
    {"prefab/Resources/", "SandPile", 6, Look::Sand, 1, 0.8f, {0.9f, 0.82f, 0.6f, 1}, "Sand"},
    {"prefab/Resources/", "Tree", 7, Look::Tree, 1.5f, 10, {0.2f, 0.5f, 0.22f, 1}, "NormTrees"},
    {"prefab/Resources/", "BigTree", 8, Look::BigTree, 3, 18, {0.18f, 0.45f, 0.2f, 1}, "BigTrees"},
    {"prefab/Resources/", "CrystalRock", 9, Look::Crystal, 1.5f, 3, {0.55f, 0.75f, 0.95f, 1}, "BigStone"},
    {"prefab/Resources/", "IronRock", 10, Look::Ore, 2, 3, {0.45f, 0.35f, 0.3f, 1}, "Iron"},
};

// Meshes and materials made once per registration and shared by every copy.
struct Palette {
    std::shared_ptr<engine::Mesh> sphere = engine::PrimitiveMeshes::sphere(10, 12);
    std::shared_ptr<engine::Mesh> cylinder = engine::PrimitiveMeshes::cylinder(10);
    std::shared_ptr<engine::Mesh> cone = LowPolyMeshes::cone(7);
    // Indexed 0 to 2; the ore's veins cycle through them.
    std::shared_ptr<engine::Mesh> rocks[3] = {LowPolyMeshes::rock(1), LowPolyMeshes::rock(2),
                                              LowPolyMeshes::rock(3)};
    std::shared_ptr<engine::Mesh> crystal = LowPolyMeshes::crystal();
    std::shared_ptr<engine::Material> bark = material({0.5f, 0.36f, 0.22f, 1});
    std::shared_ptr<engine::Material> stone = material({0.5f, 0.5f, 0.48f, 1});
    std::shared_ptr<engine::Material> apple = material({0.85f, 0.18f, 0.14f, 1});
    std::shared_ptr<engine::Material> rust = material({0.62f, 0.36f, 0.2f, 1});
    // Called once for each shared colour and once for each table row, so recolouring one kind
    // leaves the others alone.
    static std::shared_ptr<engine::Material> material(glm::vec4 colour) {
        auto m = engine::Material::create("Standard");
        m->setColor(colour);
        return m;
    }
};

// Hangs one visible child under root, with place and scale local to it, so the parts move with the
// object. Parts have no collider; buildResource adds the boxes separately.
void part(engine::GameObject& root, const char* name, const std::shared_ptr<engine::Mesh>& mesh,
          const std::shared_ptr<engine::Material>& material, glm::vec3 at, glm::vec3 scale) {
    engine::GameObject* o = root.engine().createObject(name, &root.transform());
    o->addComponent<engine::MeshFilter>(mesh);
    o->addComponent<engine::MeshRenderer>(material);
    o->transform().setLocalPosition(at);
    o->transform().setLocalScale(scale);
}

// The root stands at ground level: the boxes reach from y = 0 to the row's height, and parts are
// placed upwards from there.
void buildResource(const Kind& k, const Palette& p, const std::shared_ptr<engine::Material>& own,
                   engine::GameObject& root) {
    const float w = k.halfWidth, h = k.height;
    switch (k.look) {
    case Look::Tree: {
        // A fir: a short trunk under three stacked crowns, each narrower than the one below.
        part(root, "Trunk", p.cylinder, p.bark, {0, h * 0.15f, 0}, {w * 0.35f, h * 0.15f, w * 0.35f});
        for (int i = 0; i < 3; ++i) {
            // For the Tree row (half width 1.5, height 10) the factors 1, 0.75 and 0.5 give crown
            // widths of 3.6, 2.7 and 1.8 at heights 2.2, 4.4 and 6.6. The vertical scale of 3.8 is
            // more than the 2.2 step, so the crowns overlap.
            const float f = 1.f - 0.25f * float(i);
            part(root, "Crown", p.cone, own, {0, h * (0.22f + 0.22f * float(i)), 0},
                 {w * 2.4f * f, h * 0.38f, w * 2.4f * f});
        }
        break;
    }
    case Look::BigTree:
        part(root, "Trunk", p.cylinder, p.bark, {0, h * 0.3f, 0}, {w * 0.45f, h * 0.3f, w * 0.45f});
        part(root, "Crown", p.rocks[0], own, {0, h * 0.5f, 0}, {w * 3, h * 0.4f, w * 3});
        // The second crown is smaller, higher and off centre: with half width 3 and height 18 it
        // sits 2.4 to the side at 12.96, against 9 for the first.
        part(root, "Crown", p.rocks[1], own, {w * 0.8f, h * 0.72f, -w * 0.4f}, {w * 2, h * 0.3f, w * 2});
        break;
    case Look::Pebbles:
        part(root, "Look", p.rocks[0], own, {0, 0, 0}, {w * 1.6f, h, w * 1.3f});
        part(root, "Look", p.rocks[1], own, {w * 0.9f, 0, w * 0.5f}, {w, h * 0.7f, w});
        part(root, "Look", p.rocks[2], own, {-w * 0.7f, 0, w * 0.8f}, {w * 0.8f, h * 0.5f, w * 0.9f});
        break;
    case Look::Rock:
        part(root, "Look", p.rocks[1], own, {0, 0, 0}, {w * 2, h, w * 1.7f});
        part(root, "Look", p.rocks[2], own, {w * 0.9f, 0, w * 0.6f}, {w * 0.9f, h * 0.45f, w * 0.8f});
        break;
    case Look::Ore:
        part(root, "Look", p.rocks[2], own, {0, 0, 0}, {w * 2, h, w * 1.8f});
        for (int i = 0; i < 4; ++i) {
            // Angles in radians: 0, 1.3, 2.6 and 3.9, so the veins cover a bit more than half the
            // turn and leave one side bare. Their heights alternate between 0.25 and 0.4 of the
            // rock's.
            const float a = 1.3f * float(i);
            part(root, "Vein", p.rocks[i % 3], p.rust,
                 {std::cos(a) * w * 0.8f, h * (0.25f + 0.15f * float(i % 2)), std::sin(a) * w * 0.75f},
                 {w * 0.5f, h * 0.3f, w * 0.5f});
        }
        break;
    case Look::Crystal:
        // The base takes the shared stone material, so the row's own colour is kept for the
        // crystals.
        part(root, "Look", p.rocks[0], p.stone, {0, 0, 0}, {w * 1.8f, h * 0.35f, w * 1.6f});
        part(root, "Crystal", p.crystal, own, {0, h * 0.15f, 0}, {w * 0.6f, h, w * 0.6f});
        part(root, "Crystal", p.crystal, own, {w * 0.45f, h * 0.1f, w * 0.2f},
             {w * 0.4f, h * 0.6f, w * 0.4f});
        part(root, "Crystal", p.crystal, own, {-w * 0.4f, h * 0.1f, -w * 0.3f},
             {w * 0.35f, h * 0.5f, w * 0.35f});
        break;
    case Look::Bush:
    case Look::AppleBush:
        part(root, "Look", p.rocks[0], own, {0, 0, 0}, {w * 2, h, w * 2});
        part(root, "Look", p.rocks[1], own, {w * 0.7f, 0, -w * 0.4f}, {w * 1.2f, h * 0.7f, w * 1.2f});
        // Both bushes share the two leafy parts above; this adds the fruit to one of them.
        if (k.look == Look::AppleBush)
            for (int i = 0; i < 5; ++i) {
                // Five steps of 1.25 radians come close to a full turn (6.28), so the apples ring
                // the bush almost evenly. With height 2 they hang at 0.9, 1.1, 1.3, 0.9 and 1.1.
                const float a = 1.25f * float(i);
                part(root, "Apple", p.sphere, p.apple,
                     {std::cos(a) * w * 0.85f, h * (0.45f + 0.1f * float(i % 3)), std::sin(a) * w * 0.85f},
                     glm::vec3(w * 0.28f));
            }
        break;
    case Look::Clay:
        // Sunk by a fifth of the height and stretched by the same fifth to make up for it.
        part(root, "Look", p.rocks[2], own, {0, -h * 0.2f, 0}, {w * 2, h * 1.2f, w * 1.8f});
        break;
    case Look::Sand:
        part(root, "Look", p.cone, own, {0, 0, 0}, {w * 2.2f, h, w * 2.2f});
        break;
    default:
        break;
    }
    auto* resource = root.addComponent<ResourceObject>();
    resource->typeId = k.typeId;
    // The HUD aims at the object's trigger tagged "Resources"; the solid part beneath, named for
    // what it is, stops walkers and building ghosts, and ground snapping lands on it.
    root.setTag("Resources");
    auto* aim = root.addComponent<engine::BoxCollider>();
    aim->setStatic(true);
    aim->setTrigger(true);
    // A tenth wider than the full footprint, so a ray from the side meets this trigger before the
    // solid box: for BigStone 6.6 against 6.
    aim->setSize({w * 2.2f, h, w * 2.2f});
    aim->setCenter({0, h * 0.5f, 0});
    // A child of its own, so it can bear a name and tag different from the root's.
    engine::GameObject* solid = root.engine().createObject(k.block, &root.transform());
    solid->setTag("StaticResource");
    auto* box = solid->addComponent<engine::BoxCollider>();
    box->setStatic(true);
    const bool tree = k.look == Look::Tree || k.look == Look::BigTree;
    // Trees are solid around the trunk alone, so walkers can pass under the crown: the Tree row
    // gets a box 1.05 wide instead of 3.
    box->setSize(tree ? glm::vec3(w * 0.7f, h, w * 0.7f) : glm::vec3(w * 2, h, w * 2));
    box->setCenter({0, h * 0.5f, 0});
}

void build(const Kind& k, const Palette& p, const std::shared_ptr<engine::Material>& own,
           engine::GameObject& root) {
    // Rows with type id 0 go on below and get no resource component, tag or collider.
    if (k.typeId > 0) return buildResource(k, p, own, root);
    // Scenery: the palm.
    const float w = k.halfWidth, trunk = k.height * 0.9f, crown = k.height * 0.12f;
    // Centre height and vertical scale are both half the trunk, which fits a cylinder reaching one
    // unit either way from its centre. The palm's height of 8 gives a trunk of 7.2, so both are
    // 3.6.
    part(root, "Trunk", p.cylinder, p.bark, {0, trunk * 0.5f, 0}, {w * 0.3f, trunk * 0.5f, w * 0.3f});
    part(root, "Crown", p.sphere, own, {0, trunk + crown * 0.3f, 0}, {w * 2.2f, crown, w * 2.2f});
}

} // namespace

namespace WorldTemplates {

void Register(engine::Templates& templates) {
    // Each builder holds a share of the palette, which therefore outlives this call for as long as
    // a builder is kept.
    auto palette = std::make_shared<const Palette>();
    for (const Kind& k : kKinds) {
        auto own = Palette::material(k.colour);
        // The row is captured by reference, which holds because the table has static storage; a
        // row from a local table would dangle once Register returns. The material is made outside
        // the builder, so copies of a kind share it.
        templates.add(std::string(k.folder) + k.name,
                      [&k, palette, own](engine::GameObject& root) { build(k, *palette, own, root); });
    }
}

} // namespace WorldTemplates
