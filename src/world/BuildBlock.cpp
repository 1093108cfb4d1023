/*
 * Carries a building piece through its two states, ghost and placed, and supplies the physics
 * tests that its kinds combine in Checks. MyInit makes a ghost: colliders and obstacles go off and
 * a BuildBlockMoving is attached, whose FixedUpdate calls ChecksCanBuild. That stores the verdict
 * in canBuild and paints it, but refuses outright while isInvalidPos is set, so a snap has to
 * clear that flag first. Select(false) turns a ghost into a placed piece, and LoadObject reaches
 * the same state from a saved record.
 */
#include "world/BuildBlock.h"

#include "base/BuildingTemplate.h"
#include "world/FireObject.h"
#include "world/SpawnBuildingController.h"
#include "world/WallBeam.h"

#include "core/Localization.h"
#include "core/ParseObjects.h"
#include "base/ItemCollection.h"
#include "items/PlayerChest.h"
#include "player/PlayerRig.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <exception>

namespace {

// The objects a placed piece may not overlap, by object name or tag. Creatures are tagged
// "Animals"; the singular is kept for objects named so.
const std::vector<std::string_view> kBlocking{
    "House", "Animal",   "Animals",  "StaticResource", "Clay", "NYGift",         "Iron",
    "Sand",  "BigStone", "BigTrees", "NormTrees",      "Bush", "InteractObject", "DropboxController"};

// Names and tags are compared whole, so "Iron" does not catch an object called "IronOre".
bool blocking(const engine::GameObject& o) {
    for (std::string_view n : kBlocking)
        if (o.name() == n || o.tag() == n) return true;
    return false;
}

float sign(float v) {
    return v > 0 ? 1.f : (v < 0 ? -1.f : 0.f);
}

} // namespace

glm::vec3 BuildBlock::blockSize() {
    // Zero stands for "not read yet". A size given through setBlockSize is therefore kept, and a
    // piece without a box collider returns zero and looks again on the next call.
    if (m_blockSize == glm::vec3(0))
        if (auto* box = gameObject().getComponent<engine::BoxCollider>()) m_blockSize = box->size();
    return m_blockSize;
}

glm::vec3 BuildBlock::blockCenter() {
    if (m_blockCenter == glm::vec3(0))
        if (auto* box = gameObject().getComponent<engine::BoxCollider>()) m_blockCenter = box->center();
    return m_blockCenter;
}

BuildBlock* BuildBlock::clickObject() {
    // The kept reference comes first and the id is the fallback. LoadObject sets only the id, so
    // the lookup waits until the piece is first asked for and does not depend on the order in
    // which pieces load.
    if (BuildBlock* b = m_clickObject.get()) return b;
    if (SpawnBuildingController* s = SpawnBuildingController::instance())
        m_clickObject = engine::Ref<BuildBlock>(s->GetBuildBlock(clickObjectId));
    return m_clickObject.get();
}

engine::GameObject* BuildBlock::colorMesh() {
    if (engine::GameObject* o = m_colorMesh.get()) return o;
    const auto& children = transform().children();
    if (!children.empty() && children.front()->gameObject().name() == "ColorMesh")
        m_colorMesh = engine::Ref<engine::GameObject>(&children.front()->gameObject());
    return m_colorMesh.get();
}

void BuildBlock::DestroyObjectAction() {
    if (auto* fire = gameObject().getComponent<FireObject>()) fire->SetFireActive(true);
    SetObstacle(true);
}

glm::vec3 BuildBlock::GetCellPos(const glm::vec3& point) {
    isInvalidPos = false;
    return point;
}

glm::vec3 BuildBlock::FindMaxValue(const glm::vec3& d) const {
    const glm::vec3 a = glm::abs(d);
    // The comparisons are strict, so a tie for the largest axis falls through to z: (0.7, 0.7,
    // 0.1) gives (0, 0, 1), and (1, 1, 0) gives no step at all.
    if (a.x > a.y && a.x > a.z) return {sign(d.x), 0, 0};
    // The vertical step wins when it beats both others, so floors and roofs pointed at from
    // above or below go onto the clicked piece's own anchor.
    if (a.y > a.x && a.y > a.z) return {0, sign(d.y), 0};
    return {0, 0, sign(d.z)};
}

void BuildBlock::SetColliderEnable(bool value) {
    // A wall's posts switch their own colliders with what they show.
    for (engine::Collider* c : gameObject().getComponentsInChildren<engine::Collider>(true))
        if (!c->isTrigger() && !c->gameObject().getComponent<WallBeam>()) c->setEnabled(value);
}

void BuildBlock::SetTriggerEnable(bool value) {
    for (engine::Collider* c : gameObject().getComponentsInChildren<engine::Collider>(true))
        if (c->isTrigger()) c->setEnabled(value);
}

// The type and the name are set before InitObjectAction because overrides may read them. The old
// link is dropped both as id and as reference, otherwise clickObject would still return the former
// piece.
void BuildBlock::MyInit(BuildFloor type, std::string_view name, std::int32_t id) {
    SetMoving(true);
    isInvalidPos = true;
    buildType = type;
    gameObject().setName(std::string(name));
    uniqueId = id;
    clickObjectId = -1;
    m_clickObject = nullptr;
    isSelect = false;
    SetObstacle(false);
    InitObjectAction();
    SetColliderEnable(false);
    if (auto* fire = gameObject().getComponent<FireObject>()) fire->SetFireActive(false);
    SetCanBuild(false);
    // isInvalidPos is still true here, so a new ghost starts out red and cannot be built until a
    // snap finds a point.
    ChecksCanBuild();
}

void BuildBlock::LoadObject(BuildFloor type, std::string_view name,
                            Verdane::Building::BuildingTemplate& record) {
    InitObjectAction();
    // Dropping the moving component this early makes Select(false) below skip its own placing
    // branch, so DestroyObjectAction runs once, from the last line.
    SetMoving(false);
    isInvalidPos = false;
    canBuild = true;
    buildType = type;
    gameObject().setName(std::string(name));
    uniqueId = record.buildingUniqueId;
    clickObjectId = record.childId;
    m_clickObject = nullptr;
    typeId = record.buildingId;
    // GetTemplate searches by object name, so this has to come after setName.
    record.itemTemplate = GetTemplate();
    // A chest's contents are kept under the piece's id.
    if (auto* chest = gameObject().getComponent<PlayerChest>()) chest->uniqueId = uniqueId;
    SetColliderEnable(true);
    Select(false);
    DestroyObjectAction();
}

void BuildBlock::SetMoving(bool value) {
    if (value) {
        BuildBlockMoving* m = m_moving.get();
        // An existing component is reused before a new one is added, so repeated calls do not
        // stack up several checkers on one piece.
        if (!m) m = gameObject().getComponent<BuildBlockMoving>();
        if (!m) m = gameObject().addComponent<BuildBlockMoving>();
        m->buildBlock = engine::Ref<BuildBlock>(this);
        m_moving = engine::Ref<BuildBlockMoving>(m);
        return;
    }
    // Removed at once, not at the end of the frame, so that a physics step in between cannot
    // repaint a piece that has just been placed.
    if (BuildBlockMoving* m = m_moving.get()) engine().destroyImmediate(m);
    m_moving = nullptr;
}

void BuildBlock::Select(bool value) {
    if (value) {
        if (isSelect) return;
        isSelect = true;
        SetMaterialColor(kSelected);
        return;
    }
    // There is no early return here as there is for selecting: this branch also places a ghost,
    // which was never selected. The tint goes, the colliders come on, and only a piece that was
    // still moving runs DestroyObjectAction.
    isSelect = false;
    SetMaterialColor(kNoTint);
    SetColliderEnable(true);
    if (m_moving) {
        SetMoving(false);
        DestroyObjectAction();
    }
}

void BuildBlock::SetObstacle(bool value) {
    for (engine::NavMeshObstacle* o : gameObject().getComponentsInChildren<engine::NavMeshObstacle>(true))
        o->setEnabled(value);
}

void BuildBlock::SetCanBuild(bool value) {
    canBuild = value;
    SetMaterialColor(value ? kValid : kInvalid);
}

void BuildBlock::ChecksCanBuild() {
    // An invalid position skips the virtual Checks, so the physics queries are not run for it.
    SetCanBuild(isInvalidPos ? false : Checks());
}

const ItemTemplate* BuildBlock::GetTemplate() const {
    auto table = ParseObjects::instance().items();
    return table ? table->GetTemplate(std::string_view(gameObject().name())) : nullptr;
}

void BuildBlock::SetClickObj(BuildBlock* piece) {
    // Null leaves the earlier link as it was. Otherwise the id is stored beside the reference, so
    // clickObject can find the piece again if the reference empties.
    if (!piece) return;
    m_clickObject = engine::Ref<BuildBlock>(piece);
    clickObjectId = piece->uniqueId;
}

void BuildBlock::SetMaterialColor(const glm::vec4& colour) {
    const bool white = colour == kNoTint;
    auto tint = [&](engine::MeshRenderer& r) {
        const auto& m = r.material();
        if (!m) return;
        // Only red, green and blue are replaced; the material keeps its own alpha, so a
        // see-through overlay stays see-through.
        const float alpha = m->color().a;
        m->setColor(glm::vec4(glm::vec3(colour), alpha));
    };
    // With an overlay the piece's own materials are never touched, and "no tint" just hides the
    // overlay. Without one, every renderer below the piece is coloured, and "no tint" writes white
    // into them.
    if (engine::GameObject* overlay = colorMesh()) {
        overlay->setActive(!white);
        if (!white)
            if (auto* r = overlay->getComponent<engine::MeshRenderer>()) tint(*r);
        return;
    }
    for (engine::MeshRenderer* r : gameObject().getComponentsInChildren<engine::MeshRenderer>(true))
        tint(*r);
}

void BuildBlock::BuildObject() {
    if (!canBuild) engine().destroy(&gameObject());
}

bool BuildBlock::IsOwn(const engine::GameObject* object) const {
    // Climbs from the object to the root, so a collider on a nested child still counts as the
    // piece's own. Null gives false.
    for (const engine::Transform* t = object ? &object->transform() : nullptr; t; t = t->parent())
        if (&t->gameObject() == &gameObject()) return true;
    return false;
}

bool BuildBlock::CheckCollision() {
    const glm::vec3 position = transform().position();
    if (SpawnBuildingController* s = SpawnBuildingController::instance())
        if (s->CheckPosition(buildType, position)) return true;
    // Pieces of this type are tested only against the controller's positions, not against the
    // objects around them.
    if (buildType == BuildFloor::inbuilt) return false;
    auto* world = engine().system<engine::PhysicsWorld>();
    if (!world) return false;
    try {
        const glm::quat rotation = transform().rotation();
        // The box sits where the piece's collider does: its centre turns with the piece.
        const glm::vec3 centre = position + rotation * blockCenter();
        // The factors make the half extent 0.34 of the size: a side of 10 is tested from -3.4 to
        // 3.4, leaving 1.6 free at each end. That slack lets pieces stand edge to edge without
        // blocking each other.
        const glm::vec3 half = blockSize() * blockSizeScale * 0.5f * 0.8f;
        m_overlaps.clear();
        engine::QueryFilter filter;
        // Triggers count as obstacles here, unlike in CheckSide.
        filter.triggers = engine::QueryTriggers::Collide;
        world->overlapBox(centre, half, rotation, m_overlaps, filter);
        for (engine::Collider* c : m_overlaps) {
            engine::GameObject& o = c->gameObject();
            if (IsOwn(&o) || !blocking(o)) continue;
            // The check runs every physics step: say what is in the way once, not fifty times a second.
            if (m_lastBlocker.get() != &o) engine::Log::info("{} {}", o.tag(), o.name());
            m_lastBlocker = engine::Ref<engine::GameObject>(&o);
            return true;
        }
        // Forgetting the blocker after a clear test lets the same object be logged again when it
        // next gets in the way.
        m_lastBlocker = nullptr;
    } catch (const std::exception& e) {
        engine::Log::warning("placement box test failed: {}", e.what());
        // A test that failed counts as blocked, so a piece is not placed on an unknown result.
        return true;
    }
    return false;
}

// All hits along the ray are looked at, not just the nearest, so one listed name outweighs
// everything else: hits on "Map" and "Foundation" with "Foundation" listed give -1 in either
// order. Without a physics world the answer is 0, as for empty air.
int BuildBlock::CheckSide(const glm::vec3& start, const glm::vec3& direction, float length,
                          const std::vector<std::string>& names) {
    auto* world = engine().system<engine::PhysicsWorld>();
    if (!world) return 0;
    m_hits.clear();
    engine::QueryFilter filter;
    filter.triggers = engine::QueryTriggers::Ignore;
    world->raycastAll({start, direction}, length, m_hits, filter);
    int result = 0;
    for (const engine::RaycastHit& h : m_hits) {
        if (IsOwn(h.gameObject)) continue;
        if (FindInStringArray(h.name(), names)) return -1;
        result = 1;
    }
    return result;
}

int BuildBlock::CheckDown(const std::vector<std::string>& names) {
    const float h = blockSize().y;
    // The ray starts one height above the piece's origin and ends half a height below it. For a
    // height of 4 it runs from +4 to -2 along the piece's own up axis, so ground that reaches up
    // into the piece is met too.
    return CheckSide(transform().position() + glm::vec3(0, h, 0), -transform().up(), 1.5f * h, names);
}

int BuildBlock::CheckBack(const std::vector<std::string>& names) {
    const float depth = blockSize().z;
    // The ray crosses the full depth through the origin: with a depth of 2 it runs from 1 in front
    // to 1 behind.
    return CheckSide(transform().position() + transform().forward() * (depth * 0.5f), -transform().forward(),
                     depth, names);
}

std::optional<float> BuildBlock::HighestGroundUnder(const glm::vec3& centre, float reach) {
    auto* world = engine().system<engine::PhysicsWorld>();
    if (!world) return std::nullopt;
    const glm::vec3 half = blockSize() * 0.5f;
    const glm::quat rotation = transform().rotation();
    const glm::vec2 corners[] = {{0, 0}, {-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
    // The sea's surface is a trigger: it is floor enough for a ghost out over the water.
    engine::QueryFilter filter;
    filter.triggers = engine::QueryTriggers::Collide;
    std::optional<float> highest;
    for (const glm::vec2 c : corners) {
        // The corner signs scale the half size before the turn. For a 10 by 6 footprint, {-1, 1}
        // becomes (-5, 0, 3) and is then rotated with the piece.
        glm::vec3 from = centre + rotation * glm::vec3(c.x * half.x, 0, c.y * half.z);
        from.y += reach;
        m_hits.clear();
        world->raycastAll({from, {0, -1, 0}}, 2 * reach, m_hits, filter);
        // Two choices follow each other: the nearest ground or water along each ray, then the
        // highest of those over the five rays. Hits on other things, such as pieces in between,
        // are passed over, and the order of the hits does not matter. Rays that found 2, 3 and 2.5
        // give 3.
        const engine::RaycastHit* ground = nullptr;
        for (const engine::RaycastHit& h : m_hits)
            if (((h.tag() == "Map" && !h.isTrigger) ||
                 (h.gameObject && h.gameObject->layer() == PlayerLayers::Water)) &&
                (!ground || h.distance < ground->distance))
                ground = &h;
        if (ground && (!highest || ground->point.y > *highest)) highest = ground->point.y;
    }
    return highest;
}

glm::vec3 BuildBlock::GetPosition() {
    if (buildType != BuildFloor::onFloorGrid) return transform().position();
    // Walls stand on walls: follow the chain down to the piece that is not one, but never round
    // in a circle a damaged save could make.
    BuildBlock* piece = this;
    for (int depth = 0; depth < 64; ++depth) {
        // A wall standing on a wall that stands on a foundation takes two steps and returns the
        // foundation's position.
        piece = piece->clickObject();
        if (!piece) return glm::vec3(0);
        if (piece->buildType != BuildFloor::onFloorGrid) return piece->transform().position();
    }
    return glm::vec3(0);
}

glm::vec3 BuildBlock::GetRealPosition() const {
    return transform().position();
}

glm::quat BuildBlock::GetRotation() const {
    return transform().rotation();
}

std::string BuildBlock::GetName() const {
    // A piece named "Farm" looks up the text "#GameIconFarmInfo".
    return Localization::GetText("#GameIcon" + gameObject().name() + "Info");
}

bool BuildBlock::FindInStringArray(std::string_view text, const std::vector<std::string>& list) {
    // A listed string may sit anywhere in the text and case matters: "Floor" is found in
    // "WoodFloor" but not in "woodfloor". An empty list matches nothing.
    for (const std::string& s : list)
        if (text.find(s) != std::string_view::npos) return true;
    return false;
}

void BuildBlockMoving::FixedUpdate() {
    if (BuildBlock* b = buildBlock.get()) b->ChecksCanBuild();
}
