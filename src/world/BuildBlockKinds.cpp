/*
 * Gives each kind of building piece its own snapping and its own placement rule. GetCellPos turns
 * the aimed point into a position, for several kinds measured from the clicked piece, and marks
 * the ghost invalid when that piece is missing. Checks then judges the spot with the base class's
 * collision and ray tests. InitObjectAction and DestroyObjectAction switch off parts that a ghost
 * should not show and bring them back on placing. Many choices rest on words within object names,
 * so renaming a piece can change where things snap.
 */
#include "world/BuildBlockKinds.h"

#include "world/SpawnBuildingController.h"
#include "world/WallBeam.h"

#include "engine/objects/GameObject.h"

#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>

namespace {

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

glm::vec3 towards(const glm::vec3& from, const glm::vec3& to) {
    const glm::vec3 d = to - from;
    const float n = glm::length(d);
    // Two equal points give a zero vector instead of a division by zero, and callers then see no
    // horizontal step.
    return n > 0 ? d / n : glm::vec3(0);
}

glm::quat heading(float degrees) {
    return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0));
}

float sign(float v) {
    return v > 0 ? 1.f : (v < 0 ? -1.f : 0.f);
}

// InitObjectAction can run more than once on the same piece, so a plain append would grow the list
// each time.
void appendOnce(std::vector<std::string>& list, const char* name) {
    if (std::find(list.begin(), list.end(), name) == list.end()) list.emplace_back(name);
}

} // namespace

// Foundations ---------------------------------------------------------------------------------

void BuildBlockType0::InitObjectAction() {
    if (engine::GameObject* c = childObj.get()) c->setActive(false);
}

void BuildBlockType0::DestroyObjectAction() {
    BuildBlock::DestroyObjectAction();
    engine::GameObject* c = childObj.get();
    if (!c) return;
    const SpawnBuildingController* s = SpawnBuildingController::instance();
    // The child appears only where CheckPosition reports nothing at the child's own place; without
    // a controller it is shown.
    c->setActive(!s || !s->CheckPosition(BuildFloor::any, c->transform().position()));
}

glm::vec3 BuildBlockType0::GetCellPos(const glm::vec3& p) {
    const glm::vec3 s = blockSize();
    // A size of zero would divide by zero below, so the point is returned unsnapped.
    if (s.x <= 0 || s.y <= 0 || s.z <= 0) return p;
    // The grid cell whose centre is nearest the point, so the piece covers where the player aims
    // and neighbours line up edge to edge.
    glm::vec3 out{s.x * std::round(p.x / s.x), p.y, s.z * std::round(p.z / s.z)};
    // Sunk into the ground up to its deck, which stands just above the highest ground under it:
    // on a slope no corner is buried and the low side stands on its posts.
    const float ground = HighestGroundUnder(out, s.x + s.y + s.z).value_or(p.y);
    // The origin is the piece's underside, so its height is taken off: with ground at 5 and a
    // height of 4 the origin lies at 1 plus kDeckAboveGround.
    out.y = ground + kDeckAboveGround - s.y;
    return out;
}

bool BuildBlockType0::Checks() {
    // Above zero means that the ray down met something and none of it was listed; empty air gives
    // 0 and is refused.
    return !CheckCollision() && CheckDown(NotBuildOn) > 0;
}

// Walls ---------------------------------------------------------------------------------------

void BuildBlockType1::InitObjectAction() {
    if (WallBeam* b = LeftBeam.get()) b->DisableBeam();
    if (WallBeam* b = RightBeam.get()) b->DisableBeam();
}

void BuildBlockType1::DestroyObjectAction() {
    BuildBlock::DestroyObjectAction();
    if (WallBeam* b = LeftBeam.get()) b->UpdateBeam();
    if (WallBeam* b = RightBeam.get()) b->UpdateBeam();
}

// Height is ignored, since a wall goes on one of four edges, and a tie between x and z goes to z.
// Aiming straight above or below the centre gives no direction, so the last z step is used again.
glm::vec3 BuildBlockType1::FindMaxValue(const glm::vec3& d) const {
    if (d.x != 0 && std::abs(d.z) < std::abs(d.x)) return {sign(d.x), 0, 0};
    if (d.z != 0) {
        oldPossZ = sign(d.z);
        return {0, 0, oldPossZ};
    }
    return {0, 0, oldPossZ};
}

glm::vec3 BuildBlockType1::GetCellPos(const glm::vec3& p) {
    BuildBlock* c = clickObject();
    if (!c) {
        isInvalidPos = true;
        return p;
    }
    const glm::vec3 r = c->GetRealPosition();
    const glm::vec3 size = c->blockSize();
    const glm::vec3 d = towards(r, p);
    if (c->buildType == BuildFloor::onFloorGrid) {
        // A wall stacks on the wall.
        if (autorotat) transform().setRotation(c->GetRotation());
        isInvalidPos = false;
        return {r.x, r.y + size.y, r.z};
    }
    const glm::vec3 v = FindMaxValue(d);
    // The four edges give four quarter turns: z of 1 is 90 degrees, z of -1 is -90, x of 1 is 180
    // and x of -1 is 0. A manual turn clears autorotat and is kept.
    if (autorotat && v != glm::vec3(0)) transform().setRotation(heading(v.z != 0 ? v.z * 90 : v.x * 90 + 90));
    const std::string& name = c->gameObject().name();
    // A wall starts at the clicked piece's top, which for a floor is only half its height above
    // the origin: a height of 4 gives 4, or 2 for a floor. On stairs it starts at their origin.
    float h = contains(name, "Stairs") ? 0 : size.y;
    if (contains(name, "Floor")) h -= size.y * 0.5f;
    isInvalidPos = false;
    return {r.x + v.x * size.x * 0.5f, r.y + h, r.z + v.z * size.z * 0.5f};
}

bool BuildBlockType1::Checks() {
    if (CheckCollision()) return false;
    BuildBlock* c = clickObject();
    // A missing clicked piece passes this test, but GetCellPos has then set isInvalidPos, which
    // refuses the ghost before Checks is asked.
    return !(c && (c->buildType == BuildFloor::asRoof || contains(c->gameObject().name(), "Interior")));
}

// Doors and windows ---------------------------------------------------------------------------

void BuildBlockType2::InitObjectAction() {
    for (auto& o : disableObject)
        if (engine::GameObject* g = o.get()) g->setActive(false);
}

void BuildBlockType2::DestroyObjectAction() {
    BuildBlock::DestroyObjectAction();
    for (auto& o : disableObject)
        if (engine::GameObject* g = o.get()) g->setActive(true);
}

glm::vec3 BuildBlockType2::GetCellPos(const glm::vec3& p) {
    BuildBlock* c = clickObject();
    if (!c) {
        isInvalidPos = true;
        return p;
    }
    // The host's rotation is taken whatever autorotat says, because the piece has to fit its
    // opening.
    transform().setRotation(c->GetRotation());
    isInvalidPos = false;
    return c->GetRealPosition();
}

bool BuildBlockType2::Checks() {
    BuildBlock* c = clickObject();
    if (!c || CheckCollision()) return false;
    const std::string& name = gameObject().name();
    const std::string& under = c->gameObject().name();
    // "Window" is tested first, so a name holding both words needs a window wall. Names with
    // neither are refused.
    if (contains(name, "Window")) return contains(under, "WallWindow");
    if (contains(name, "Door")) return contains(under, "WallDoor");
    return false;
}

// Floors and roofs ----------------------------------------------------------------------------

glm::vec3 BuildBlockType3::GetCellPos(const glm::vec3& p) {
    BuildBlock* c = clickObject();
    if (!c) {
        isInvalidPos = true;
        return p;
    }
    const glm::vec3 r = c->GetRealPosition();
    // Height comes from the clicked piece, but x and z come from its anchor. A wall at x = 5 on a
    // foundation at x = 0 thus puts a floor of width 10 at 0 or 10, in line with the foundation,
    // and not at 5 or 15.
    const glm::vec3 a = c->GetPosition();
    const glm::vec3 cs = c->blockSize();
    const glm::vec3 s = blockSize();
    const glm::vec3 v = BuildBlock::FindMaxValue(towards(r, p));
    // Keeps the tops level: on a wall 4 high, a floor 1 thick sits at 3.5. Beside another floor 1
    // thick the sum is 1 - 0.5 - 0.5 = 0, the same level.
    float h = cs.y - s.y * 0.5f;
    if (contains(c->gameObject().name(), "Floor")) h -= cs.y * 0.5f;
    isInvalidPos = false;
    return {a.x + v.x * s.x, r.y + h, a.z + v.z * s.z};
}

bool BuildBlockType3::Checks() {
    // Zero is enough here, so a floor may reach out over empty air; only a listed name below
    // refuses it.
    return !CheckCollision() && CheckDown(NotBuildOn) >= 0;
}

glm::vec3 BuildBlockType4::GetCellPos(const glm::vec3& p) {
    BuildBlock* c = clickObject();
    if (!c) {
        isInvalidPos = true;
        return p;
    }
    const glm::vec3 r = c->GetRealPosition();
    const glm::vec3 a = c->GetPosition();
    const glm::vec3 cs = c->blockSize();
    const glm::vec3 s = blockSize();
    const glm::vec3 v = BuildBlock::FindMaxValue(towards(r, p));
    const std::string& name = c->gameObject().name();
    // Next to another roof the height is unchanged; on a floor it rises by half that floor's
    // height, on anything else by the full height.
    float h = contains(name, "Roof") ? 0 : cs.y;
    if (contains(name, "Floor")) h -= cs.y * 0.5f;
    isInvalidPos = false;
    return {a.x + v.x * s.x, r.y + h, a.z + v.z * s.z};
}

bool BuildBlockType4::Checks() {
    return !CheckCollision() && CheckDown(NotBuildOn) >= 0;
}

// Free pieces ---------------------------------------------------------------------------------

void BuildBlockType6::InitObjectAction() {
    // The build type decides what is refused below: pieces for floors reject the bare map, pieces
    // for terrain reject foundations, floors and farms.
    if (buildType == BuildFloor::onFloor) appendOnce(NotBuildOn, "Map");
    if (buildType == BuildFloor::onTerrain)
        for (const char* n : {"Foundation", "Floor", "Farm"})
            appendOnce(NotBuildOn, n);
}

bool BuildBlockType6::Checks() {
    return !CheckCollision() && CheckDown(NotBuildOn) > 0;
}

bool BuildBlockType7::Checks() {
    // Here the list works the other way round: the ray backwards must meet one of its names. No
    // collision test is made.
    return CheckBack(NotBuildOn) < 0;
}

bool BuildBlockType8::Checks() {
    return !CheckCollision() && CheckDown(NotBuildOn) > 0;
}
