/*
 * Checks the registry of placed building pieces against the live pieces in a scene: how ids are
 * given out, how placing, deleting and timed expiry change both sides, and how records pass
 * through a save. Most tests place pieces with BuildScene's record, then compare
 * s.registry.buildings, which holds the records, with s.placed, which holds the live blocks. The
 * two can differ, since a record of another island or of an unknown item has no live piece. After
 * a change made through the registry the harness is stepped before live pieces are looked at. Play
 * time is read from the MyPlayer singleton, which the expiry test sets by hand.
 */
#include "BuildingFixture.h"

#include "base/BuildingTemplate.h"
#include "world/OpenDoorScript.h"
#include "world/PieceCountdown.h"
#include "world/WallBeam.h"

#include "base/SaveLoad.h"
#include "base/DropBox.h"

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>

using namespace buildtest;
using Verdane::Building::BuildingTemplate;

namespace {

// Empty references are skipped, so only pieces still alive count. A set hides duplicates, which is
// why some tests also check the size of the list.
std::set<int> idsOf(const BuildScene& s) {
    std::set<int> out;
    for (const auto& r : s.placed->buildings)
        if (const BuildBlock* b = r.get()) out.insert(b->uniqueId);
    return out;
}

} // namespace

TEST(BuildingRegistryTest, IdsFillTheFirstGapAfterAUsedId) {
    const struct {
        // The pool need not be sorted: with {5, 1, 2} the run 1, 2 ends before 5, so 3 is next.
        // The largest int has no successor, so a pool holding just that starts again at 1.
        std::vector<std::int32_t> inUse;
        std::int32_t next;
    } cases[] = {
        {{}, 1},
        {{1, 3}, 2},
        {{3, 4}, 5}, // ids below the smallest are not reused
        {{5, 1, 2}, 3},
        {{std::numeric_limits<std::int32_t>::max()}, 1},
        {{1, 2, std::numeric_limits<std::int32_t>::max()}, 3},
        {{1, std::numeric_limits<std::int32_t>::max()}, 2},
    };
    for (const auto& c : cases) {
        BuildingManager m;
        m.idPool = c.inUse;
        EXPECT_EQ(m.GetNewObjectId(), c.next);
        // Asking for an id also reserves it, so a second call cannot return the same one.
        EXPECT_EQ(m.idPool.size(), c.inUse.size() + 1);
    }
}

TEST(BuildingRegistryTest, PlacingRecordsAndAnnouncesAndDeletingFreesTheId) {
    BuildScene s;
    for (float x : {0.f, 20.f, 40.f})
        ASSERT_TRUE(s.record("WoodFoundation", {x, 0, 0}));
    EXPECT_EQ(idsOf(s), (std::set<int>{1, 2, 3}));
    s.registry.BuildingDespawn(2);
    // The despawned piece leaves the list of live blocks by the next step.
    s.h.step(0.02);
    EXPECT_EQ(idsOf(s), (std::set<int>{1, 3}));
    // 0 is the answer for an id without a record.
    EXPECT_EQ(s.registry.GetTemplate(2), 0);
    // Ids 1 and 3 are in use, so the wall takes the freed 2. The last argument is the id of the
    // piece it stands on, and it ends up in childId.
    ASSERT_TRUE(s.record("WoodWall", {0, 4, 5}, 90, 1));
    EXPECT_EQ(idsOf(s), (std::set<int>{1, 2, 3}));
    const BuildingTemplate& wall = s.registry.buildings.at(2);
    EXPECT_EQ(wall.childId, 1);
    EXPECT_EQ(wall.heading, 90);
    EXPECT_EQ(s.registry.GetTemplate(2), s.itemId("WoodWall"));
    // A wall's anchor is the piece it stands on.
    EXPECT_EQ(s.placed->GetBuildBlock(2)->GetPosition(), glm::vec3(0));
    // An item the table does not know records nothing.
    s.registry.BuildingSpawn(123456789, -1, glm::vec3(0), 0);
    // Two foundations, 1 and 3, and the wall, 2.
    EXPECT_EQ(s.registry.buildings.size(), 3u);
}

TEST(BuildingRegistryTest, TimedPiecesExpireOnTheirIslandAndLeaveTheirHarvest) {
    BuildScene s;
    // Set before the farm is placed, because its expiry counts from the play clock: 1000 + 900
    // puts it at 1900.
    MyPlayer::instance().statistic.time = 1000;
    BuildBlock* farm = s.record("WheatFarm", {0, 0, 0});
    ASSERT_TRUE(farm);
    auto* countdown = farm->gameObject().getComponent<PieceCountdown>();
    ASSERT_TRUE(countdown);
    EXPECT_EQ(countdown->secondsLeft, 900);
    // Another island's timed piece waits for its island.
    BuildingTemplate away;
    away.buildingUniqueId = 50;
    away.islandId = 7;
    away.buildingId = s.itemId("WheatFarm");
    s.registry.buildings[50] = away;
    s.registry.idPool.push_back(50);
    // The values are piece id, due time and island. The entry is written straight into the list
    // because placing a piece would put it on the current island.
    s.registry.despawnList.emplace_back(50, 1100, 7);

    EXPECT_EQ(s.registry.GetDespawnTimer(1), 900);
    // The entry has 100 seconds to go, but a piece of another island reports 0.
    EXPECT_EQ(s.registry.GetDespawnTimer(50), 0);
    // The countdown on the piece follows the play clock.
    MyPlayer::instance().statistic.time = 1600;
    // The shown countdown is refreshed as real time passes, not when the clock is set. It then
    // reads 1900 - 1600 = 300.
    s.h.runRealSeconds(1.1);
    EXPECT_EQ(countdown->secondsLeft, 300);

    // The due time itself counts as expired: at 1899 both records stay, at 1900 the farm goes.
    // Piece 50 was due at 1100 and still stays, as it belongs to island 7.
    s.registry.CheckDespawn(1899);
    EXPECT_EQ(s.registry.buildings.size(), 2u);
    s.registry.CheckDespawn(1900);
    s.h.step(0.02);
    EXPECT_EQ(s.registry.buildings.size(), 1u);
    EXPECT_TRUE(s.registry.buildings.count(50));
    EXPECT_TRUE(s.placed->buildings.empty());
    // The farm's wheat is left in a bag of its kind where it stood.
    const auto& bags = MyPlayer::instance().dropBox.boxes;
    ASSERT_EQ(bags.size(), 1u);
    const DropBox& bag = bags.begin()->second;
    EXPECT_EQ(bag.dropType, DropBoxDropType::wheat);
    ASSERT_EQ(const_cast<DropBox&>(bag).stacks().size(), 1u);
    EXPECT_EQ(const_cast<DropBox&>(bag).stacks()[0].itemCount, 6);
}

TEST(BuildingRegistryTest, TheExpiryCheckRunsAtOnceAndThenEveryFiveSeconds) {
    BuildScene s;
    // Overrides the check to note the times it is called with, so nothing is despawned and the
    // calls can be counted.
    struct Counting : BuildingRegistry {
        std::vector<std::int64_t> checks;
        void CheckDespawn(std::int64_t t) override { checks.push_back(t); }
    } counting;
    BuildingRegistry::Install(&counting);
    // The scene's own controller is removed first, so the calls counted come from the new one,
    // which starts with the counting registry installed.
    s.h->destroyImmediate(&s.placed->gameObject());
    s.h->createObject("Buildings")->addComponent<SpawnBuildingController>();
    s.h.step(0.02);
    EXPECT_EQ(counting.checks.size(), 1u);
    // 4.9 seconds fall short of the interval; the further 0.2 carry the total past five.
    s.h.runRealSeconds(4.9);
    EXPECT_EQ(counting.checks.size(), 1u);
    s.h.runRealSeconds(0.2);
    EXPECT_EQ(counting.checks.size(), 2u);
    // The scene's registry is put back while counting still exists, since counting is destroyed
    // before s.
    BuildingRegistry::Install(&s.registry);
}

TEST(BuildingRegistryTest, ABaseSurvivesTheSaveAndComesBackWhole) {
    std::vector<std::uint8_t> bytes;
    // Names by id, kept outside the block so they outlive the first scene and can be compared with
    // the second.
    std::map<int, std::string> built;
    {
        BuildScene s;
        const int foundation = s.record("WoodFoundation", {0, 0, 0})->uniqueId;
        s.record("WoodWall", {0, 4, 5}, 90, foundation);
        s.record("WoodWallDoor", {0, 4, -5}, 270, foundation);
        s.record("WoodWall", {5, 4, 0}, 0, foundation);
        s.record("WoodWall", {-5, 4, 0}, 180, foundation);
        // Ids follow the order of placing: foundation 1, wall 2, door frame 3, walls 4 and 5. The
        // door, 6, therefore stands on the frame, and the roof, 7, on the first wall.
        s.record("WoodDoor", {0, 4, -5}, 270, 3);
        s.record("WoodRoof", {0, 7.5f, 0}, 0, 2);
        s.record("BedSmallInterior", {2, 4, 2}, 0, foundation);
        const int chest = s.record("ChestSmallInterior", {-2, 4, 2}, 0, foundation)->uniqueId;
        // Chest contents are held by the player, keyed by the id of the chest piece, so the id has
        // to survive the save for the two to match again.
        MyPlayer::instance().playerChest.boxs[chest].stacks().emplace_back(s.itemId("Wood"), 0, 7, 0);
        for (const auto& [id, r] : s.registry.buildings)
            built[id] = ParseObjects::instance().items()->GetNameById(r.buildingId);
        SaveLoad record;
        // The player and the registry each fill their own part of the same record.
        MyPlayer::instance().FillSave(record);
        s.registry.FillSave(record);
        bytes = engine::nrbf::write(record);
    }
    BuildScene s;
    auto back = engine::nrbf::read<SaveLoad>(bytes);
    ASSERT_TRUE(back) << back.error().describe();
    // Only the player is told to load; the registry's pieces come back through that call.
    MyPlayer::instance().Load(back.value());
    s.h.step(0.02);
    ASSERT_EQ(s.placed->buildings.size(), built.size());
    for (const auto& r : s.placed->buildings) {
        const BuildBlock* b = r.get();
        ASSERT_TRUE(b);
        // An id that was never built would add an empty name here, and the comparison would fail.
        EXPECT_EQ(b->gameObject().name(), built[b->uniqueId]);
        EXPECT_TRUE(b->canBuild);
    }
    // The pieces stand where they stood, turned as they were, on what they stood on.
    const BuildBlock* door = s.placed->GetBuildBlock(6);
    ASSERT_TRUE(door);
    EXPECT_NEAR(door->transform().position().z, -5, 1e-4f);
    EXPECT_TRUE(door->gameObject().getComponent<OpenDoorScript>());
    EXPECT_EQ(door->clickObjectId, 3);
    // The chest keeps its contents under its id, so it still cannot be taken down.
    EXPECT_GT(MyPlayer::instance().playerChest.GetItemsCount(9), 0);
    // New ids carry on after the loaded ones.
    EXPECT_EQ(s.registry.GetNewObjectId(), 10);
}

TEST(BuildingRegistryTest, LoadingReplacesThePiecesOfTheGameBeingLeft) {
    BuildScene s;
    s.record("WoodFoundation", {0, 0, 0});
    s.record("WoodFoundation", {20, 0, 0});
    SaveLoad other;
    BuildingTemplate r;
    r.buildingUniqueId = 4;
    r.buildingId = s.itemId("StoneFoundation");
    // The list is optional in a save, so it has to be created before records are put in.
    other.buildings.emplace();
    (*other.buildings)[4] = r;
    s.registry.Load(other);
    s.h.step(0.02);
    ASSERT_EQ(s.placed->buildings.size(), 1u);
    EXPECT_EQ(s.placed->buildings[0]->gameObject().name(), "StoneFoundation");
}

TEST(BuildingRegistryTest, DamagedRecordsOfASaveAreKeptSafely) {
    BuildScene s;
    SaveLoad damaged;
    damaged.buildings.emplace();
    auto& list = *damaged.buildings;
    BuildingTemplate ok;
    ok.buildingUniqueId = 1;
    ok.buildingId = s.itemId("WoodFoundation");
    list[1] = ok;
    // The key wins: the record is loaded as piece 2, as checked below, and does not clash with
    // piece 1.
    BuildingTemplate liar = ok; // says it is piece 1 under the key 2
    liar.pos = SerializableVector3(30, 0, 0);
    list[2] = liar;
    BuildingTemplate nowhere = ok;
    nowhere.buildingUniqueId = 3;
    // A position that is not finite cannot be placed, so this record gets no live piece.
    nowhere.pos = SerializableVector3(std::nanf(""), 0, std::numeric_limits<float>::infinity());
    list[3] = nowhere;
    BuildingTemplate unknown = ok;
    unknown.buildingUniqueId = 4;
    unknown.buildingId = -77;
    unknown.pos = SerializableVector3(60, 0, 0);
    list[4] = unknown;
    BuildingTemplate away = ok;
    away.buildingUniqueId = 5;
    away.islandId = 9;
    list[5] = away;
    // Due at 5 on island 0, for an id that has no record.
    damaged.despawnBuilding = std::vector<ResourceDespawed>{{999, 5, 0}};

    s.registry.Load(damaged);
    s.h.step(0.02);
    EXPECT_EQ(idsOf(s), (std::set<int>{1, 2}));
    EXPECT_EQ(s.registry.buildings.at(2).buildingUniqueId, 2);
    // Every record is kept for the save, and ids stay unique across all of them.
    EXPECT_EQ(s.registry.buildings.size(), 5u);
    // Ids 3, 4 and 5 have no live piece but are still taken, so the next is 6.
    EXPECT_EQ(s.registry.GetNewObjectId(), 6);
    // An expiry of a piece nobody has passes harmlessly.
    s.registry.CheckDespawn(10);
    EXPECT_EQ(s.registry.buildings.size(), 5u);
}

TEST(BuildingRegistryTest, TheSavedBuildingsAreReadAsOutsideBytes) {
    BuildScene s;
    s.record("WoodFoundation", {0, 0, 0});
    s.record("WoodWall", {0, 4, 5}, 90, 1);
    SaveLoad record;
    s.registry.FillSave(record);
    const std::vector<std::uint8_t> good = engine::nrbf::write(record);
    // Shows that the unchanged bytes can be read, without which the refusals below would prove
    // nothing.
    ASSERT_TRUE(engine::nrbf::read<SaveLoad>(good));
    // Every cut and every flipped byte gives a record or a clear error, never a crash.
    for (std::size_t cut = 0; cut < good.size(); cut += 7) {
        auto r = engine::nrbf::read<SaveLoad>(std::span(good.data(), cut));
        EXPECT_FALSE(r) << cut;
        if (!r) {
            EXPECT_FALSE(r.error().describe().empty());
        }
    }
    for (std::size_t at = 0; at < good.size(); ++at) {
        std::vector<std::uint8_t> bad = good;
        // The mask is not zero, so the byte always changes. Some changes still leave a readable
        // record, and both outcomes are accepted.
        bad[at] ^= 0x5a;
        auto r = engine::nrbf::read<SaveLoad>(bad);
        if (r) s.registry.Load(r.value()); // whatever it read, the registry takes it safely
    }
    s.h.step(0.02);
}

TEST(BuildingRegistryTest, WallsMeetingEndToEndShowOnePostAtTheJoint) {
    BuildScene s;
    BuildBlock* a = s.record("WoodWall", {0, 0, 0});
    BuildBlock* b = s.record("WoodWall", {0, 0, 10});
    ASSERT_TRUE(a && b);
    int shown = 0, angles = 0;
    // Posts of both walls and of both kinds are added up, so a joint drawn once by each wall would
    // give 2 and fail.
    for (BuildBlock* wall : {a, b})
        for (WallBeam* post : wall->gameObject().getComponentsInChildren<WallBeam>(true)) {
            if (post->goBeam && post->goBeam->activeSelf()) ++shown;
            if (post->goAngle && post->goAngle->activeSelf()) ++angles;
        }
    EXPECT_EQ(shown + angles, 1);
    // A wall standing alone shows no post at its free ends.
    BuildBlock* lone = s.record("WoodWall", {60, 0, 60});
    for (WallBeam* post : lone->gameObject().getComponentsInChildren<WallBeam>(true)) {
        EXPECT_FALSE(post->goBeam->activeSelf());
        EXPECT_FALSE(post->goAngle->activeSelf());
    }
}
