/*
 * Runs building mode: a chosen item name becomes a pooled ghost piece, and in each frame a ray
 * through the screen centre finds where that ghost is drawn. SetBuildType is the way in for items
 * and for the two modes alike; it clears the old ghost and selection before making a new one.
 * moveObjects holds the ghost, while clickObject holds the piece the ray met or, in delete mode,
 * the selected piece. Accepting passes the ghost's item, place and heading to MyPlayer and returns
 * the ghost to the pool. BuildingSpawn makes a standing piece from a record.
 */
#include "world/BuildScript.h"

#include "world/BuildBlock.h"
#include "base/BuildingTemplate.h"
#include "world/ChristmasTree.h"
#include "world/PullObjects.h"

#include "core/ParseObjects.h"
#include "core/WorldEvents.h"
#include "base/TutorialController.h"
#include "base/ItemCollection.h"
#include "player/MyPlayer.h"
#include "player/PlayerRig.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/CameraRay.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/window/Screen.h"

#include "core/BuildSettings.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>
#include <limits>

engine::Ref<BuildScript> BuildScript::s_instance;

namespace {

constexpr int kBonfireMenu = 4, kSelectBonfire = 5, kFindPlace = 6;

const ItemTemplate* itemByName(std::string_view name) {
    auto table = ParseObjects::instance().items();
    return table ? table->GetTemplate(name) : nullptr;
}

const ItemTemplate* itemById(int id) {
    auto table = ParseObjects::instance().items();
    return table ? table->GetTemplate(id) : nullptr;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Tells modes from placeable kinds. A mode has no ghost, so Update and SetBuildType leave out the
// placing work for it.
bool isMode(BuildFloor t) {
    return static_cast<int>(t) < 0 || t == BuildFloor::move || t == BuildFloor::delete_;
}

// Turns the forward axis by the rotation and reads its angle from +Z towards +X. A quarter turn
// gives f = (1, 0, 0) and so 90; three quarters give -90, which becomes 270.
float headingOf(const glm::quat& q) {
    // The angle about the vertical axis, in [0, 360).
    const glm::vec3 f = q * glm::vec3(0, 0, 1);
    float deg = glm::degrees(std::atan2(f.x, f.z));
    if (deg < 0) deg += 360;
    return deg;
}

std::optional<engine::Ray> mainCameraRay(glm::vec2 point) {
    engine::Camera* cam = engine::Camera::main();
    if (!cam) return std::nullopt;
    const glm::vec2 screen{float(engine::Screen::width()), float(engine::Screen::height())};
    return engine::screenPointToRay(cam->projectionMatrix() * cam->worldToCameraMatrix(), screen, point);
}

} // namespace

void BuildScript::Awake() {
    s_instance = engine::Ref<BuildScript>(this);
    // A ray source set before Awake is kept; the main camera is the fallback.
    if (!screenRay) screenRay = mainCameraRay;
}

void BuildScript::OnDestroy() {
    // Another instance may have taken the pointer in its own Awake, so it is cleared only by its
    // current holder.
    if (s_instance.get() == this) s_instance = nullptr;
}

void BuildScript::OnEnable() {
    SetBuildTypeMove();
    deleteHint = false;
}

void BuildScript::OnDisable() {
    SetBuildTypeMove();
}

glm::vec2 BuildScript::centre() const {
    if (screenCentre) return screenCentre();
    return {engine::Screen::width() * 0.5f, engine::Screen::height() * 0.5f};
}

void BuildScript::Update() {
    if (isMode(BuildType)) return;
    // FindSetPos is also needed for its side effects: it refreshes clickObject and the ghost's
    // isInvalidPos.
    if (BuildBlock* ghost = moveObjects.get()) ghost->transform().setPosition(FindSetPos());
}

void BuildScript::SetBuildTypeMove() {
    SetBuildType("move");
}

BuildFloor BuildScript::FindBuildType(std::string_view name) {
    struct Rule {
        std::vector<std::string_view> parts;
        BuildFloor type;
    };
    // The first name part found wins, so the order matters. "WoodWallWindow" holds both "Wall" and
    // "Window" and must meet the Wall rule first to become onFloorGrid; "WallInteriorTorch" must
    // meet WallInterior before Wall.
    static const Rule rules[] = {
        {{"Foundation", "Stairs", "ChristmasTree"}, BuildFloor::onTerrain},
        {{"WallInterior"}, BuildFloor::onWall},
        {{"Wall", "WallDoor", "WallWindow", "HalfWall", "Fence"}, BuildFloor::onFloorGrid},
        {{"Window", "Door"}, BuildFloor::inbuilt},
        {{"Floor"}, BuildFloor::asFloor},
        {{"Roof"}, BuildFloor::asRoof},
        {{"BigInterior"}, BuildFloor::any},
        {{"SmallInterior"}, BuildFloor::onFloor},
        {{"delete"}, BuildFloor::delete_},
        {{"move"}, BuildFloor::move},
    };
    for (const Rule& r : rules)
        for (std::string_view p : r.parts)
            if (contains(name, p)) return r.type;
    // A name that fits no rule counts as a mode, so SetBuildType makes no ghost for it.
    return BuildFloor::delete_;
}

// The item's own build_floor wins. The name rules serve names without an item and items that leave
// the field at none.
BuildFloor BuildScript::TypeOf(std::string_view itemName) const {
    if (const ItemTemplate* item = itemByName(itemName);
        item && item->properties.build_floor != BuildFloor::none)
        return item->properties.build_floor;
    return FindBuildType(itemName);
}

void BuildScript::SetBuildType(std::string_view str) {
    // Must come before CencleMoveObject, which overwrites BuildType. Choosing delete again with a
    // piece selected leaves delete mode; with nothing selected the mode is entered afresh.
    if (BuildType == BuildFloor::delete_ && str == "delete" && clickObject) {
        SetBuildTypeMove();
        return;
    }
    CencleMoveObject();
    selectItemName = std::string(str);
    BuildType = TypeOf(str);
    switch (BuildType) {
    case BuildFloor::onFloor:
    case BuildFloor::asFloor:
    case BuildFloor::onFloorGrid:
        foundamentHint = "#buildHintFoundation";
        break;
    case BuildFloor::onTerrain:
        foundamentHint = "#buildHintTerrain";
        break;
    default:
        foundamentHint.clear();
        break;
    }
    // The old selection goes before InstantiateObject, whose ray may put another piece in
    // clickObject.
    Deselect();
    const ItemTemplate* item = nullptr;
    if (isMode(BuildType)) {
        btnAccept = false;
        btnDelete = true;
        btnRotate = false;
        if (BuildType == BuildFloor::move)
            foundamentHint.clear();
        else
            foundamentHint = "#DeleteBuild";
    } else {
        btnAccept = btnDelete = btnRotate = true;
        InstantiateObject();
        item = itemByName(selectItemName);
    }
    if (onBuildSelect) onBuildSelect(item, false);
}

void BuildScript::InstantiateObject() {
    engine::GameObject* copy = PullObjects::Get(selectItemName);
    if (!copy) return;
    auto* ghost = copy->getComponent<BuildBlock>();
    if (!ghost) {
        PullObjects::Return(copy, false);
        return;
    }
    copy->transform().setParent(nullptr, true);
    copy->setActive(true);
    // Set before the ray below is cast, since GetMinHit uses it to skip the ghost's own colliders.
    moveObjects = engine::Ref<BuildBlock>(ghost);
    ghost->MyInit(BuildType, selectItemName, engine().random().range(0, std::numeric_limits<int>::max()));
    copy->transform().setPosition(FindPointOnMap(centre()));
    // Overrides the verdict FindPointOnMap has just given: the ghost starts as invalid until the
    // next Update looks again.
    ghost->isInvalidPos = true;
}

void BuildScript::CencleMoveObject() {
    if (BuildBlock* ghost = moveObjects.get()) PullObjects::Return(&ghost->gameObject(), true);
    moveObjects = nullptr;
    BuildType = BuildFloor::move;
}

void BuildScript::Deselect() {
    // During placement clickObject is merely the piece under the ray and need not be selected,
    // hence the isSelect test.
    if (BuildBlock* c = clickObject.get(); c && c->isSelect) c->Select(false);
    clickObject = nullptr;
}

glm::vec3 BuildScript::FindSetPos() {
    // The point comes first because finding it also tells the ghost which piece was hit, and
    // GetCellPos snaps after that.
    const glm::vec3 point = FindPointOnMap(centre());
    BuildBlock* ghost = moveObjects.get();
    return ghost ? ghost->GetCellPos(point) : point;
}

// The result points into the given vector, so it lasts only until that vector changes. It is null
// when no hit qualifies.
const engine::RaycastHit* BuildScript::GetMinHit(const std::vector<engine::RaycastHit>& hits) const {
    const BuildBlock* ghost = moveObjects.get();
    const engine::RaycastHit* best = nullptr;
    for (const engine::RaycastHit& h : hits) {
        if (!h.gameObject || (h.tag() != "House" && h.tag() != "Map")) continue;
        if (ghost && ghost->IsOwn(h.gameObject)) continue;
        if (h.distance >= RAY_DIST) continue;
        if (!best || h.distance < best->distance) best = &h;
    }
    return best;
}

BuildBlock* BuildScript::GetBuildBlock(const engine::Collider* collider) {
    if (!collider) return nullptr;
    // Solid parts such as wall panels are children of the piece, so the block is looked for up the
    // parents.
    return collider->gameObject().getComponentInParent<BuildBlock>(true);
}

glm::vec3 BuildScript::FindPointOnMap(glm::vec2 screenPoint) {
    BuildBlock* ghost = moveObjects.get();
    auto* world = engine().system<engine::PhysicsWorld>();
    const std::optional<engine::Ray> ray = screenRay ? screenRay(screenPoint) : std::nullopt;
    m_hits.clear();
    if (world && ray) {
        engine::QueryFilter filter;
        filter.triggers = engine::QueryTriggers::Ignore;
        world->raycastAll(*ray, RAY_DIST, m_hits, filter);
    }
    const engine::RaycastHit* hit = GetMinHit(m_hits);
    // Aimed out to sea the water's surface comes before the ground under it: the ghost shows
    // there, red, for pieces stand on land.
    engine::RaycastHit sea;
    engine::QueryFilter water;
    water.layers = 1u << PlayerLayers::Water;
    water.triggers = engine::QueryTriggers::Collide;
    // The water ray ends at the ground hit, so only water in front of it counts: with ground at
    // 40, water at 30 returns the sea point, while water at 50 is not found.
    if (world && ray && world->raycast(*ray, hit ? hit->distance : RAY_DIST, sea, water)) {
        if (ghost) ghost->isInvalidPos = true;
        return sea.point;
    }
    // With nothing in reach the screen point is handed back in place of a world point, and the
    // ghost is marked invalid.
    if (!hit) {
        if (ghost) ghost->isInvalidPos = true;
        return {screenPoint, 0};
    }
    // Only a hit on a piece replaces clickObject; a ground hit leaves it as it was.
    if (hit->tag() == "House") {
        clickObject = engine::Ref<BuildBlock>(GetBuildBlock(hit->collider));
        if (ghost) ghost->SetClickObj(clickObject.get());
    }
    if (ghost) ghost->isInvalidPos = false;
    return hit->point;
}

void BuildScript::TouchEnd() {
    BuildBlock* ghost = moveObjects.get();
    if (!ghost) return;
    // The verdict where the ghost stands now, as drawn, not where the last physics step saw it.
    ghost->ChecksCanBuild();
    // An inbuilt piece is put under the piece it was aimed at. This needs clickObject, which is
    // therefore cleared only afterwards.
    if (BuildBlock* c = clickObject.get(); c && ghost->buildType == BuildFloor::inbuilt)
        ghost->transform().setParent(&c->transform(), true);
    clickObject = nullptr;
    ghost->BuildObject();
}

void BuildScript::AcceptMoveObject() {
    TouchEnd();
    if (moveObjects) AcceptMoveObjectBuild();
}

void BuildScript::AcceptMoveObjectBuild() {
    BuildBlock* ghost = moveObjects.get();
    if (!ghost) return;
    // A ghost that may not stand here leaves no record, but it is returned to the pool and the
    // mode goes back to move either way.
    if (ghost->canBuild) {
        // The object's name doubles as the item name for the id lookup, so the two must match.
        const std::string name = ghost->gameObject().name();
        auto table = ParseObjects::instance().items();
        const int itemId = table ? table->GetIdByName(name) : 0;
        MyPlayer::instance().BuildingSpawn(itemId, ghost->clickObjectId, ghost->transform().position(),
                                           static_cast<int>(headingOf(ghost->transform().rotation())));
        if (MyPlayer::instance().tutorial.BonfireQuestTutorialStep == kFindPlace && name == "Firecamp")
            TutorialController::Current().NextStepBonFire();
        if (ghost->gameObject().getComponent<SavePoint>()) WorldEvents::SaveBedPosition();
    }
    PullObjects::Return(&ghost->gameObject(), false);
    // Cleared before SetBuildTypeMove, or CencleMoveObject would return the same ghost to the pool
    // a second time.
    moveObjects = nullptr;
    SetBuildTypeMove();
    BuildType = BuildFloor::move;
    deleteHint = false;
}

void BuildScript::RotateMoveObject() {
    BuildBlock* ghost = moveObjects.get();
    if (!ghost) return;
    ghost->autorotat = false;
    engine::Transform& t = ghost->transform();
    // Multiplying from the left turns the piece about the world's vertical axis: heading 270 goes
    // on to 0.
    t.setRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)) * t.rotation());
}

void BuildScript::SelectPiece(BuildBlock* piece) {
    clickObject = engine::Ref<BuildBlock>(piece);
    piece->Select(true);
    if (onBuildSelect) onBuildSelect(piece->GetTemplate(), true);
}

void BuildScript::OnPointerDown(glm::vec2 screenPoint) {
    if (BuildType == BuildFloor::delete_) FindDestroyObj(screenPoint);
}

void BuildScript::FindDestroyObj(glm::vec2 screenPoint) {
    auto* world = engine().system<engine::PhysicsWorld>();
    const std::optional<engine::Ray> ray = screenRay ? screenRay(screenPoint) : std::nullopt;
    engine::RaycastHit hit;
    engine::QueryFilter filter;
    filter.triggers = engine::QueryTriggers::Ignore;
    BuildBlock* piece = nullptr;
    // Unlike GetMinHit this takes the first solid hit of whatever kind, so ground or a body in
    // front hides the piece.
    if (world && ray && world->raycast(*ray, RAY_DIST, hit, filter) && hit.tag() == "House")
        piece = GetBuildBlock(hit.collider);
    if (!piece) {
        if (clickObject) {
            Deselect();
            foundamentHint = "#DeleteBuild";
        }
        if (onBuildSelect) onBuildSelect(nullptr, false);
        return;
    }
    const ItemTemplate* item = piece->GetTemplate();
    // Pieces with a limited life cannot be taken back by hand; they are left to their timer.
    const bool timed = item && item->properties.despawn_time > 0;
    BuildBlock* selected = clickObject.get();
    // The second tap on the selected piece confirms the removal. A timed piece stays selected and
    // only the hint changes.
    if (selected == piece && piece->isSelect) {
        if (onBuildSelect) onBuildSelect(nullptr, false);
        if (!timed) {
            // Dropped before the despawn, so that no selection is left on a piece that is going
            // away.
            clickObject = nullptr;
            MyPlayer::instance().BuildingDespawn(piece->uniqueId);
            foundamentHint = "#DeleteBuild";
        } else {
            foundamentHint = "#DeleteDenied";
        }
        return;
    }
    if (selected) selected->Select(false);
    SelectPiece(piece);
    foundamentHint = timed ? "#DeleteDenied" : "#DeleteConfirm";
}

// Returns null for an unknown item, a negative type, an empty pool answer or an object without a
// BuildBlock; that object goes back to the pool first.
BuildBlock* BuildScript::BuildingSpawn(Verdane::Building::BuildingTemplate& record,
                                       engine::Transform* parent) {
    const ItemTemplate* item = itemById(record.buildingId);
    if (!item) return nullptr;
    const BuildFloor type = item->properties.build_floor != BuildFloor::none ? item->properties.build_floor
                                                                             : FindBuildType(item->itemName);
    if (static_cast<int>(type) < 0) {
        if (BuildSettings::isDebug)
            engine::Log::error("BuildingSpawn {} {}  {}", item->itemName, record.buildingUniqueId,
                               record.buildingId);
        return nullptr;
    }
    engine::GameObject* copy = PullObjects::Get(item->itemName);
    if (!copy) return nullptr;
    auto* piece = copy->getComponent<BuildBlock>();
    if (!piece) {
        PullObjects::Return(copy, false);
        return nullptr;
    }
    copy->transform().setParent(parent, true);
    copy->transform().setPosition(record.pos);
    // The inverse of headingOf: a heading of 90 makes the piece face +X.
    copy->transform().setRotation(glm::angleAxis(glm::radians(float(record.heading)), glm::vec3(0, 1, 0)));
    copy->setActive(true);
    piece->LoadObject(type, item->itemName, record);
    return piece;
}
