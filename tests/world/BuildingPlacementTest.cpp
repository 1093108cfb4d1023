#include "BuildingFixture.h"

#include "world/BuildBlockKinds.h"
#include "base/BuildingTemplate.h"

#include "core/Localization.h"
#include "base/DropBox.h"
#include "items/PlayerChestManager.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace buildtest;

namespace {

float yawOf(const engine::Transform& t) {
    const glm::vec3 f = t.rotation() * glm::vec3(0, 0, 1);
    float d = glm::degrees(std::atan2(f.x, f.z));
    return d < 0 ? d + 360 : d;
}

void expectNear(glm::vec3 a, glm::vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-3f);
    EXPECT_NEAR(a.y, b.y, 1e-3f);
    EXPECT_NEAR(a.z, b.z, 1e-3f);
}

/// A bare piece of a kind with a box of the given size, its colliders off as a ghost's are.
template <class Kind>
Kind* bare(BuildScene& s, const char* name, glm::vec3 size, glm::vec3 centre, glm::vec3 at) {
    engine::GameObject* o = s.h->createObject(name);
    auto* box = o->addComponent<engine::BoxCollider>();
    box->setSize(size);
    box->setCenter(centre);
    auto* k = o->addComponent<Kind>();
    o->transform().setPosition(at);
    k->SetColliderEnable(false);
    return k;
}

/// Something standing in the world under a name, tagged as a piece is.
engine::GameObject* block(BuildScene& s, const char* name, glm::vec3 at, glm::vec3 size,
                          const char* tag = "House") {
    engine::GameObject* o = s.h->createObject(name);
    o->setTag(tag);
    // Placed before its collider joins the world: a static body stays where it joined.
    o->transform().setPosition(at);
    auto* box = o->addComponent<engine::BoxCollider>();
    box->setSize(size);
    box->setStatic(true);
    return o;
}

} // namespace

TEST(BuildingPlacementTest, NamesGiveBuildTypesByTheFirstMatchingRule) {
    const struct {
        const char* name;
        BuildFloor type;
    } cases[] = {
        {"WoodFoundation", BuildFloor::onTerrain},
        {"WoodStairs", BuildFloor::onTerrain},
        {"ChristmasTree", BuildFloor::onTerrain},
        {"WallInteriorTorch", BuildFloor::onWall},
        {"WoodWallDoor", BuildFloor::onFloorGrid},
        {"StoneWallWindow", BuildFloor::onFloorGrid},
        {"WoodFence", BuildFloor::onFloorGrid},
        {"WoodDoor", BuildFloor::inbuilt},
        {"WoodWindow", BuildFloor::inbuilt},
        {"WoodFloor", BuildFloor::asFloor},
        {"ClayRoof", BuildFloor::asRoof},
        {"TableBigInterior", BuildFloor::any},
        {"BedSmallInterior", BuildFloor::onFloor},
        {"delete", BuildFloor::delete_},
        {"move", BuildFloor::move},
        {"Firecamp", BuildFloor::delete_},
        {"woodfoundation", BuildFloor::delete_}, // the test is case-sensitive
    };
    for (const auto& c : cases)
        EXPECT_EQ(BuildScript::FindBuildType(c.name), c.type) << c.name;
}

TEST(BuildingPlacementTest, ChoosingAnItemOrAModeSetsTheControllerUp) {
    BuildScene s;
    s.give("Firecamp", 1);
    // An explicit build type wins over the name, which would give the delete tool.
    s.script->SetBuildType("Firecamp");
    EXPECT_EQ(s.script->BuildType, BuildFloor::onTerrain);
    EXPECT_TRUE(s.script->moveObjects);
    EXPECT_TRUE(s.script->btnAccept && s.script->btnRotate && s.script->btnDelete);
    EXPECT_EQ(s.script->foundamentHint, "#buildHintTerrain");
    s.script->SetBuildType("WoodFloor");
    EXPECT_EQ(s.script->foundamentHint, "#buildHintFoundation");
    s.script->SetBuildType("NoSuchPiece");
    EXPECT_EQ(s.script->BuildType, BuildFloor::delete_);
    EXPECT_FALSE(s.script->moveObjects);
    EXPECT_FALSE(s.script->btnAccept || s.script->btnRotate);
    EXPECT_EQ(s.script->foundamentHint, "#DeleteBuild");
    s.script->SetBuildType("move");
    EXPECT_TRUE(s.script->foundamentHint.empty());
}

TEST(BuildingPlacementTest, TheDominantAxisTakesTheVerticalWhenItBeatsBothOthers) {
    BuildScene s;
    auto* b = bare<BuildBlock>(s, "Piece", glm::vec3(1), glm::vec3(0), glm::vec3(0));
    const struct {
        glm::vec3 d, step;
    } cases[] = {
        {{0.9f, 0.1f, 0.2f}, {1, 0, 0}},   {{-0.9f, 0.3f, 0.2f}, {-1, 0, 0}},
        {{0.3f, 0.9f, 0.5f}, {0, 1, 0}},   {{0.5f, -0.9f, 0.3f}, {0, -1, 0}}, // |x| > |z| no longer needed
        {{0.2f, 0.1f, -0.9f}, {0, 0, -1}}, {{0, 0, 0}, {0, 0, 0}},
        {{0.5f, 0.5f, 0.1f}, {0, 0, 1}}, // a tie of x and y falls to the depth step
    };
    for (const auto& c : cases)
        EXPECT_EQ(b->FindMaxValue(c.d), c.step) << c.d.x << " " << c.d.y << " " << c.d.z;
}

TEST(BuildingPlacementTest, PiecesSnapByTheirKind) {
    BuildScene s;
    // A foundation goes into the grid cell (of its own size) that holds the aimed point, on
    // either side of the origin, sunk into the flat ground up to half a unit below its top.
    auto* f = bare<BuildBlockType0>(s, "Foundation", {4, 3, 4}, glm::vec3(0), glm::vec3(0));
    const struct {
        glm::vec3 point, cell;
    } onGrid[] = {
        {{9, 5, -3}, {8, -2.5f, -4}},
        {{-9, 0, 1.9f}, {-8, -2.5f, 0}},
        {{1.9f, 0, -2.1f}, {0, -2.5f, -4}},
    };
    for (const auto& c : onGrid)
        expectNear(f->GetCellPos(c.point), c.cell);

    // Walls stand on the edge of the foundation they point at, turned along it.
    engine::GameObject* base = block(s, "WoodFoundation", glm::vec3(0), {4, 1, 4});
    auto* under = base->addComponent<BuildBlockType0>();
    under->buildType = BuildFloor::onTerrain;
    auto* wall = bare<BuildBlockType1>(s, "WoodWall", {0.5f, 3, 4}, {0, 1.5f, 0}, glm::vec3(0));
    wall->SetClickObj(under);
    expectNear(wall->GetCellPos({0.3f, 1, 2}), {0, 1, 2});
    EXPECT_NEAR(yawOf(wall->transform()), 90, 1e-3f);
    expectNear(wall->GetCellPos({-2, 1, 0.5f}), {-2, 1, 0});
    EXPECT_NEAR(yawOf(wall->transform()), 0, 1e-3f);
    EXPECT_FALSE(wall->isInvalidPos);

    // Over another wall it stacks on that wall and takes its turn.
    engine::GameObject* lower = block(s, "WoodWall", {5, 1, 5}, {0.5f, 3, 4});
    lower->transform().setRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
    auto* lowerWall = lower->addComponent<BuildBlockType1>();
    lowerWall->buildType = BuildFloor::onFloorGrid;
    wall->SetClickObj(lowerWall);
    expectNear(wall->GetCellPos({5, 2, 5}), {5, 4, 5});
    EXPECT_NEAR(yawOf(wall->transform()), 90, 1e-3f);
    // A turn by hand sticks: snapping no longer turns the wall.
    wall->transform().setRotation(glm::quat(1, 0, 0, 0));
    wall->autorotat = false;
    wall->GetCellPos({5, 2, 5});
    EXPECT_NEAR(yawOf(wall->transform()), 0, 1e-3f);

    // Without a piece under the ray a wall has nowhere to stand.
    auto* loose = bare<BuildBlockType1>(s, "WoodWall", {0.5f, 3, 4}, {0, 1.5f, 0}, glm::vec3(0));
    loose->GetCellPos({1, 0, 1});
    EXPECT_TRUE(loose->isInvalidPos);
}

TEST(BuildingPlacementTest, PiecesOfOneTypeCloserThanTheThresholdStandInEachOthersPlace) {
    BuildScene s;
    ASSERT_TRUE(s.record("WoodFoundation", {0, 0, 0}));
    const struct {
        glm::vec3 at;
        BuildFloor type;
        bool blocked;
    } cases[] = {
        {{7, 0, 0}, BuildFloor::onTerrain, true},     // squared distance 49
        {{7.1f, 0, 0}, BuildFloor::onTerrain, false}, // 50.41
        {{5, 0, 5}, BuildFloor::onTerrain, false},    // exactly 50
        {{3, 0, 0}, BuildFloor::asFloor, false},      // another type
        {{3, 0, 0}, BuildFloor::any, true},           // any type
    };
    for (const auto& c : cases)
        EXPECT_EQ(s.placed->CheckPosition(c.type, c.at), c.blocked) << c.at.x << " " << c.at.z;
}

TEST(BuildingPlacementTest, EachKindChecksWhatItStandsOnOrHangsFrom) {
    BuildScene s;
    // What lies under (or behind) the ghost: a name and a place; "" for nothing but the air.
    struct Case {
        const char* piece;
        int kind;
        BuildFloor type;
        const char* under;
        bool ok;
    };
    const Case cases[] = {
        {"Foundation", 0, BuildFloor::onTerrain, "MapCollider", true},
        {"Foundation", 0, BuildFloor::onTerrain, "WoodRoof", false},
        {"Foundation", 0, BuildFloor::onTerrain, "", false},
        {"Floor", 3, BuildFloor::asFloor, "", true},
        {"Floor", 3, BuildFloor::asFloor, "ChestSmallInterior", false},
        {"Roof", 4, BuildFloor::asRoof, "WoodStairs", false},
        {"Roof", 4, BuildFloor::asRoof, "WoodWall", true},
        {"Bed", 6, BuildFloor::onFloor, "MapCollider", false},
        {"Bed", 6, BuildFloor::onFloor, "WoodFloor", true},
        {"Camp", 6, BuildFloor::onTerrain, "MapCollider", true},
        {"Camp", 6, BuildFloor::onTerrain, "WoodFoundation", false},
        {"Camp", 6, BuildFloor::onTerrain, "WheatFarm", false},
        {"Table", 8, BuildFloor::any, "MapCollider", true},
        {"Table", 8, BuildFloor::any, "WoodWall", false},
        {"Table", 8, BuildFloor::any, "BedSmallInterior", false},
    };
    float x = 100;
    for (const Case& c : cases) {
        x += 40;
        // The ghost's own box stands clear above what is under it, so only the down ray decides.
        const glm::vec3 at{x, 3, 0};
        if (*c.under)
            block(s, c.under, {x, 2.5f, 0}, {2, 1, 2},
                  std::string_view(c.under) == "MapCollider" ? "Map" : "House");
        BuildBlock* b = nullptr;
        const glm::vec3 size{1, 1, 1}, centre{0, 0.5f, 0};
        switch (c.kind) {
        case 0:
            b = bare<BuildBlockType0>(s, c.piece, size, centre, at);
            break;
        case 3:
            b = bare<BuildBlockType3>(s, c.piece, size, centre, at);
            break;
        case 4:
            b = bare<BuildBlockType4>(s, c.piece, size, centre, at);
            break;
        case 6:
            b = bare<BuildBlockType6>(s, c.piece, size, centre, at);
            break;
        default:
            b = bare<BuildBlockType8>(s, c.piece, size, centre, at);
            break;
        }
        b->buildType = c.type;
        b->InitObjectAction();
        s.world->syncTransforms();
        EXPECT_EQ(b->Checks(), c.ok) << c.piece << " over " << c.under;
    }
}

TEST(BuildingPlacementTest, HungPiecesNeedAWallBehindThemAndNothingElse) {
    BuildScene s;
    auto* torch = bare<BuildBlockType7>(s, "WallInteriorTorch", {0.3f, 0.8f, 0.5f}, {0, 0.4f, 0}, {0, 1, 0});
    torch->buildType = BuildFloor::onWall;
    s.world->syncTransforms();
    EXPECT_FALSE(torch->Checks());
    // A wall just behind; the torch even overlaps a resource, which hung pieces do not test.
    block(s, "WoodWall", {0, 1, -0.3f}, {4, 3, 0.4f});
    block(s, "Bush", {0, 1, 0}, {0.5f, 0.5f, 0.5f}, "StaticResource");
    s.world->syncTransforms();
    EXPECT_TRUE(torch->Checks());
}

TEST(BuildingPlacementTest, DoorsAndWindowsGoOnlyIntoTheirOwnOpenings) {
    BuildScene s;
    engine::GameObject* doorWall = block(s, "WoodWallDoor", {0, 0, 0}, {0.5f, 3, 4});
    engine::GameObject* windowWall = block(s, "WoodWallWindow", {20, 0, 0}, {0.5f, 3, 4});
    auto* wd = doorWall->addComponent<BuildBlockType1>();
    auto* ww = windowWall->addComponent<BuildBlockType1>();
    const struct {
        const char* piece;
        BuildBlock* under;
        bool ok;
    } cases[] = {
        {"WoodWindow", wd, false}, {"WoodWindow", ww, true},   {"WoodDoor", wd, true},
        {"WoodDoor", ww, false},   {"WoodShutter", ww, false}, {"WoodDoor", nullptr, false},
    };
    for (const auto& c : cases) {
        auto* g = bare<BuildBlockType2>(s, c.piece, {0.3f, 2, 1.5f}, {0, 1, 0}, {40, 0, 40});
        g->buildType = BuildFloor::inbuilt;
        if (c.under) {
            g->SetClickObj(c.under);
            g->transform().setPosition(g->GetCellPos(glm::vec3(0)));
        }
        EXPECT_EQ(g->Checks(), c.ok) << c.piece;
    }
}

TEST(BuildingPlacementTest, TheOverlapBoxTurnsItsCentreWithThePiece) {
    BuildScene s;
    // A piece whose box sits 3 units ahead of it, turned a quarter: the box is 3 units to the
    // side, where a resource stands; unturned it would be clear.
    block(s, "Bush", {3, 0.5f, 0}, {1, 1, 1}, "StaticResource");
    auto* b = bare<BuildBlock>(s, "Crate", {1, 1, 1}, {0, 0.5f, 3}, glm::vec3(0));
    b->transform().setRotation(glm::angleAxis(glm::radians(90.f), glm::vec3(0, 1, 0)));
    s.world->syncTransforms();
    EXPECT_TRUE(b->CheckCollision());
    b->transform().setRotation(glm::quat(1, 0, 0, 0));
    s.world->syncTransforms();
    EXPECT_FALSE(b->CheckCollision());
    // Creatures are in the way too.
    block(s, "Raptor", {0, 0.5f, 3}, {1, 1, 1}, "Animals");
    s.world->syncTransforms();
    EXPECT_TRUE(b->CheckCollision());
}

TEST(BuildingPlacementTest, AGhostFollowsTheAimIsRedWithoutAPlaceAndPlacesThroughTheHub) {
    BuildScene s;
    BuildBus bus;
    s.give("WoodFoundation", 2);
    s.script->SetBuildType("WoodFoundation");
    BuildBlock* ghost = s.script->moveObjects.get();
    ASSERT_TRUE(ghost);
    // Aimed at the sky: no point, red, and accepting records nothing.
    s.aim = {{0, 50, 0}, {0, 1, 0}};
    s.settle();
    EXPECT_TRUE(ghost->isInvalidPos);
    EXPECT_FALSE(ghost->canBuild);
    s.script->AcceptMoveObject();
    s.h.step(0.02);
    EXPECT_TRUE(s.registry.buildings.empty());
    EXPECT_EQ(s.count("WoodFoundation"), 2);

    s.script->SetBuildType("WoodFoundation");
    ghost = s.script->moveObjects.get();
    s.aimDown(23, 14);
    s.settle();
    EXPECT_TRUE(ghost->canBuild);
    s.script->RotateMoveObject();
    s.script->AcceptMoveObject();
    s.h.step(0.02);
    ASSERT_EQ(s.registry.buildings.size(), 1u);
    const auto& r = s.registry.buildings.begin()->second;
    EXPECT_EQ(r.buildingUniqueId, 1);
    EXPECT_EQ(r.buildingId, s.itemId("WoodFoundation"));
    EXPECT_EQ(r.heading, 90);
    // The grid cell under the aim, the deck half a unit above the ground.
    expectNear(glm::vec3(r.pos), {20, -3.5f, 10});
    EXPECT_EQ(s.count("WoodFoundation"), 1);
    EXPECT_EQ(s.script->BuildType, BuildFloor::move);
    ASSERT_EQ(s.placed->buildings.size(), 1u);
    BuildBlock* piece = s.placed->buildings[0].get();
    EXPECT_EQ(piece->uniqueId, 1);
    EXPECT_TRUE(piece->canBuild);
    EXPECT_FALSE(piece->Moving());
    EXPECT_EQ(bus.beds, 0);
}

TEST(BuildingPlacementTest, DeletingTakesTwoTapsAndRefusesAChestThatHoldsThings) {
    BuildScene s;
    BuildBus bus;
    BuildBlock* foundation = s.place("WoodFoundation", 5, 5);
    ASSERT_TRUE(foundation);
    EXPECT_EQ(s.count("WoodFoundation"), 0);
    const glm::vec3 top = foundation->transform().position() + glm::vec3(0, 4, 0);

    s.script->SetBuildType("delete");
    s.aim = {top + glm::vec3(1, 20, 1), {0, -1, 0}};
    s.script->OnPointerDown({0, 0});
    EXPECT_TRUE(foundation->isSelect);
    EXPECT_EQ(s.script->foundamentHint, "#DeleteConfirm");
    EXPECT_EQ(s.registry.buildings.size(), 1u);
    // Choosing the tool again with a piece selected leaves delete mode and deletes nothing.
    s.script->SetBuildType("delete");
    EXPECT_EQ(s.script->BuildType, BuildFloor::move);
    EXPECT_FALSE(foundation->isSelect);
    EXPECT_EQ(s.registry.buildings.size(), 1u);

    s.script->SetBuildType("delete");
    s.script->OnPointerDown({0, 0});
    s.script->OnPointerDown({0, 0});
    s.h.step(0.02);
    EXPECT_TRUE(s.registry.buildings.empty());
    EXPECT_TRUE(s.placed->buildings.empty());
    EXPECT_EQ(s.count("WoodFoundation"), 1);
    EXPECT_EQ(s.script->foundamentHint, "#DeleteBuild");

    // A chest with something in it stays where it is.
    BuildBlock* chest = s.record("ChestSmallInterior", {40, 0, 40});
    ASSERT_TRUE(chest);
    MyPlayer::instance().playerChest.boxs[chest->uniqueId].stacks().emplace_back(s.itemId("Wood"), 0, 3, 0);
    s.aim = {{40, 20, 40}, {0, -1, 0}};
    s.script->SetBuildType("delete");
    s.script->OnPointerDown({0, 0});
    s.script->OnPointerDown({0, 0});
    s.h.step(0.02);
    EXPECT_EQ(s.registry.buildings.size(), 1u);
    EXPECT_EQ(bus.toasts, std::vector<std::string>{Localization::GetText("#CanNotRemoveChestWithThings")});
    // Tapping the ground drops the selection.
    s.script->OnPointerDown({0, 0});
    s.aimDown(-50, -50);
    s.script->OnPointerDown({0, 0});
    EXPECT_FALSE(chest->isSelect);
}

TEST(BuildingPlacementTest, PiecesWithALimitedLifeCannotBeTakenDown) {
    BuildScene s;
    BuildBlock* farm = s.record("WheatFarm", {0, 0, 0});
    ASSERT_TRUE(farm);
    s.aimDown(0.5f, 0.5f);
    s.script->SetBuildType("delete");
    s.script->OnPointerDown({0, 0});
    EXPECT_EQ(s.script->foundamentHint, "#DeleteDenied");
    s.script->OnPointerDown({0, 0});
    EXPECT_EQ(s.script->foundamentHint, "#DeleteDenied");
    EXPECT_EQ(s.registry.buildings.size(), 1u);
}

TEST(BuildingPlacementTest, ABedPlacedOnAFloorSetsTheSavePoint) {
    BuildScene s;
    BuildBus bus;
    BuildBlock* foundation = s.place("WoodFoundation", 5, 5);
    ASSERT_TRUE(foundation);
    // On the bare ground it is refused; on the foundation's deck it stands.
    EXPECT_FALSE(s.place("BedSmallInterior", 60, 60));
    const glm::vec3 at = foundation->transform().position();
    BuildBlock* bed = s.place("BedSmallInterior", at.x + 1, at.z + 1);
    ASSERT_TRUE(bed);
    EXPECT_EQ(bus.beds, 1);
    EXPECT_NEAR(bed->transform().position().y, at.y + 4, 1e-3f);
}
