/*
 * Checks that the loader streams cells in and out by their distance from a moving target, and that
 * a cell reports, parks or destroys its objects on the way. Streaming tests fill a StreamScene
 * with cells, by hand or from a serialized island, place the target and step the harness. The
 * first step starts the loader, so the cells or the file path have to be set before it; later
 * steps drain ItemToLoad. Cell tests leave the loader out and call a WorldCell's load and unload
 * methods directly. CellReports shows what was announced, and copyCount shows whether the pool
 * made new copies or reused parked ones.
 */
#include "StreamFixture.h"

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace worldtest;

namespace {

// A cell whose centre stands at x on the x axis, whatever its grid coordinates.
WorldCell& cellAtX(StreamScene& s, int i, float x) {
    WorldCell& c = s.cell(i, 0);
    // Just the position used for distances changes; the grid coordinates stay (i, 0), so a cell
    // can stand at 1401 without a grid that reaches so far.
    c.info.RealPos = SerializableVector3(x, 0, 0);
    return c;
}

} // namespace

TEST(WorldToCellLoadTest, KindsLoadWithinTheLoadDistanceAndUnloadOnlyBeyondTheUnloadDistance) {
    StreamScene s(900); // loads within 1400, unloads from 2100
    // The load distance is inclusive: with the target at 0, a cell at 1400 loads and one at 1401
    // does not.
    WorldCell& near = cellAtX(s, 0, 1400);
    WorldCell& far = cellAtX(s, 1, 1401);
    s.moveTo(0, 0);
    s.harness.step(); // start
    s.settle();
    EXPECT_TRUE(near.staticIsLoad);
    EXPECT_FALSE(far.staticIsLoad);

    // Each entry starts from the state the one before it left, so their order matters. At -699.9
    // the near cell is 2099.9 away: too far to load, yet still short of 2100, so it stays. At -700
    // it is exactly 2100 away and goes. Back at 0 it is 1400 away and loads again.
    struct Case {
        float targetX;
        bool nearLoaded;
    } walk[] = {{-699.9f, true}, {-700, false}, {0, true}};
    for (const Case& c : walk) {
        SCOPED_TRACE(c.targetX);
        s.moveTo(c.targetX, 0);
        s.loader->UpdateCells(false);
        s.settle();
        EXPECT_EQ(near.staticIsLoad, c.nearLoaded);
    }
}

TEST(WorldToCellLoadTest, DistancesFollowTheViewDistanceWithAFloorOf500) {
    StreamScene s(500);
    // The expected values are squared distances. With a view distance of 500 a range of 1 loads
    // within 1000 and unloads at one and a half times that, 1500. A range of 0.5 gives 500 and
    // 750. A range of 0.3 would give 300 and 450, so the floor lifts both to 500.
    s.loader->range_Static = 0.3f;
    s.loader->range_Animal = 0.5f;
    s.loader->UpdateCameraDistance();
    EXPECT_FLOAT_EQ(s.loader->distLoad_Static, 500.f * 500.f);
    EXPECT_FLOAT_EQ(s.loader->distDestroy_Static, 500.f * 500.f);
    EXPECT_FLOAT_EQ(s.loader->distLoad_Unique, 1000.f * 1000.f);
    EXPECT_FLOAT_EQ(s.loader->distDestroy_Unique, 1500.f * 1500.f);
    EXPECT_FLOAT_EQ(s.loader->distLoad_Animal, 500.f * 500.f);
    EXPECT_FLOAT_EQ(s.loader->distDestroy_Animal, 750.f * 750.f);
}

TEST(WorldToCellLoadTest, OneKindOfOneCellLoadsPerPhysicsStepNearestFirst) {
    StreamScene s(900);
    engine::LogCapture quiet;
    for (int i = 0; i < 3; ++i)
        s.cell(i, 0, 1, 1, 1);
    s.moveTo(610, 0); // cell 2 is nearest, then 1, then 0
    // Both calls are made by hand before any step, so the whole queue can be counted while nothing
    // has been taken from it: three cells times three kinds make nine items. The nearest cell is
    // expected at the back.
    s.loader->BuildGrid();
    s.loader->UpdateCameraDistance();
    ASSERT_EQ(s.loader->ItemToLoad.size(), 9u);
    EXPECT_EQ(s.loader->ItemToLoad.back().cell, s.loader->dictResourcesCell[2].get());

    std::vector<const WorldCell*> order;
    std::size_t last = s.loader->ItemToLoad.size();
    while (!s.loader->ItemToLoad.empty()) {
        s.harness.step();
        // The sizes are unsigned. A step that loads nothing gives 0 + 1 and passes, but if the
        // queue grew from 8 to 9, the difference would wrap to the largest value and adding 1
        // would make it 0, which fails. Larger growth leaves a huge difference that the next check
        // rejects.
        ASSERT_GE(last - s.loader->ItemToLoad.size() + 1, 1u);
        EXPECT_LE(last - s.loader->ItemToLoad.size(), 1u) << "more than one load in a frame";
        last = s.loader->ItemToLoad.size();
    }
    for (int i = 2; i >= 0; --i) {
        const WorldCell& c = *s.loader->dictResourcesCell[i];
        EXPECT_TRUE(c.staticIsLoad && c.uniqueIsLoad && c.animalIsLoad);
    }
    EXPECT_FALSE(s.loader->IsLoading);
}

TEST(WorldToCellLoadTest, UnloadReportsCarryTheObjectsBeforeTheyAreHiddenAndReloadUnloadsFirst) {
    StreamScene s;
    WorldCell& c = s.cell(0, 0, 2, 2, 1);
    CellReports reports;
    c.LoadWorldUnique();
    // Kept as raw pointers before the reload, to compare by identity later: the same two objects
    // have to come back, in whatever order.
    std::vector<UniqueObject*> first = c.uniqueObjectChild;
    c.LoadWorldUnique(); // already loaded: unloads first
    c.LoadWorldAnimal();
    UniqueObject* raptor = c.animalObjectChild.at(0);
    engine::Ref<UniqueObject> oldRaptor(raptor);
    c.UnloadUnique();
    c.UnloadAnimal();
    // "hidden 0" means that no object in the list was hidden yet when the report was sent, so
    // listeners can still read the objects as they stood in the world. The second "+U 2" follows a
    // "-U 2" because loading a loaded cell unloads it first.
    EXPECT_EQ(reports.lines, (std::vector<std::string>{"+U 2", "-U 2 hidden 0", "+U 2", "+A 1",
                                                       "-U 2 hidden 0", "-A 1 hidden 0"}));
    EXPECT_TRUE(c.uniqueObjectChild.empty());
    EXPECT_TRUE(c.animalObjectChild.empty());
    for (UniqueObject* u : first)
        EXPECT_FALSE(u->gameObject().activeSelf());

    // Unique objects come back as the parked copies; creatures are made anew.
    c.LoadWorldUnique();
    c.LoadWorldAnimal();
    EXPECT_EQ(s.pool->copyCount("Palm"), 2u);
    EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), c.uniqueObjectChild.begin()));
    // The step comes before the check on the old creature so that its destruction has taken
    // effect. The unique objects need no such wait, since they are parked and not destroyed.
    s.harness.step();
    EXPECT_FALSE(oldRaptor);
    ASSERT_EQ(c.animalObjectChild.size(), 1u);
    EXPECT_EQ(c.uniqueObjectChild[0]->myCell, &c);
    EXPECT_EQ(c.animalObjectChild[0]->uniqueId, 9000001);
    // The counters live in the object, so they prove reuse: a newly made copy would have been
    // shown just once and would have no unload behind it. The cast holds because the Palm template
    // adds a CountingObject.
    auto* shown = static_cast<CountingObject*>(c.uniqueObjectChild[0]);
    EXPECT_GE(shown->shows, 2);
    EXPECT_GE(shown->unloads, 1);
}

TEST(WorldToCellLoadTest, ARunTimeObjectIsReportedWithTheNextUnloadAndDestroyed) {
    StreamScene s;
    WorldCell& c = s.cell(0, 0, 0, 1, 0);
    c.LoadWorldUnique();
    CountingObject* revealed = s.object("Revealed", 1);
    // This object does not come from the cell's templates; myCell is what ties it to the cell. The
    // report therefore counts two, one baked and one made at run time, but only the baked one goes
    // back to the pool.
    revealed->myCell = &c;
    revealed->SetDynamicId();
    engine::Ref<UniqueObject> ref(revealed);
    CellReports reports;
    c.UnloadUnique();
    EXPECT_EQ(reports.lines, std::vector<std::string>{"-U 2 hidden 0"});
    s.harness.step();
    EXPECT_FALSE(ref);
    EXPECT_EQ(s.pool->copyCount("Palm"), 1u); // the baked one is parked
}

TEST(WorldToCellLoadTest, AnObjectDestroyedByOthersIsLeftOutOfTheReport) {
    StreamScene s;
    WorldCell& c = s.cell(0, 0, 0, 2, 0);
    c.LoadWorldUnique();
    // Destroyed at once, without telling the cell, whose list was filled with two objects. The
    // unload has to skip the dead entry and report one.
    s.harness->destroyImmediate(&c.uniqueObjectChild[0]->gameObject());
    CellReports reports;
    c.UnloadUnique();
    EXPECT_EQ(reports.lines, std::vector<std::string>{"-U 1 hidden 0"});
}

TEST(WorldToCellLoadTest, TemplatesThePoolCannotMakeAreLeftOut) {
    StreamScene s;
    WorldCell& c = s.cell(0, 0, 1, 1, 0);
    c.info.staticObjectListTemplate.push_back({"../../etc/passwd", {}, {0, 0, 0, 1}, {1, 1, 1}});
    // Rock is a known template, but its setup adds no UniqueObject component, so it can serve as
    // scenery and not as a unique object. Each load returns the number of objects made, here the
    // one valid entry that the cell already had.
    c.info.uniqueObjectListTemplate.push_back(
        {5, "Rock", {}, {0, 0, 0, 1}, {1, 1, 1}}); // not a unique object
    engine::LogCapture log;
    EXPECT_EQ(c.LoadStatic(), 1);
    EXPECT_EQ(c.LoadUnique(), 1);
}

namespace {

// An island 31 cells a side (9300 units), read from its baked file: every cell holds a rock.
WorldToCellPointCollection island31() {
    WorldToCellPointCollection island;
    island.InitSize({0, 0, 0}, {9000, 0, 9000});
    for (int i = 0; i <= 30; ++i)
        for (int k = 0; k <= 30; ++k) {
            glm::vec3 at = island.GetPosition(glm::vec3(i, 0, k));
            island.AddStaticObjects({{"Rock", at, {0, 0, 0, 1}, {1, 1, 1}}});
        }
    return island;
}

void provide(StreamScene& s, const std::vector<std::uint8_t>& bytes) {
    // Building the string from a pair of iterators keeps zero bytes, which binary data may
    // contain; a plain character pointer would stop at the first one.
    s.harness->assets().provideText("world/Test.ItemsPoint", std::string(bytes.begin(), bytes.end()));
    s.loader->filePath = "world/Test.ItemsPoint";
}

} // namespace

TEST(WorldToCellLoadTest, BakedCellsOfALargeIslandEnterTheGridAndTheSameCellRecheckFindsThem) {
    StreamScene s(500);
    const WorldToCellPointCollection island = island31();
    // cellCount is the highest index, not the number of cells: indices 0 to 30 make 31 cells a
    // side, hence the 961 cells expected below.
    ASSERT_EQ(island.cellCount, 30);
    provide(s, island.Serialize());
    s.moveTo(9000, 9000); // in the far corner cell (30, 30)
    s.harness.step();
    ASSERT_EQ(s.loader->dictResourcesCell.size(), 31u * 31u);
    EXPECT_EQ(s.loader->gridWidth(), 31);
    EXPECT_EQ(s.loader->gridHeight(), 31);
    WorldCell* corner = s.loader->CellAt(30, 30);
    // One cell away on x and two on z, so it lies inside the 5 x 5 around (30, 30) without being
    // the target's own cell.
    WorldCell* beside = s.loader->CellAt(29, 28);
    ASSERT_TRUE(corner && beside);
    EXPECT_EQ(s.loader->CellAt(31, 30), nullptr);
    EXPECT_EQ(s.loader->CellAt(-1, 0), nullptr);

    ASSERT_TRUE(s.harness.runScaledSeconds(1.5)); // the first tick moves the last cell to (30, 30)
    s.settle();
    EXPECT_TRUE(corner->staticIsLoad && beside->staticIsLoad);
    EXPECT_EQ(s.loader->TargetPointLastCell, glm::vec3(30, 0, 30));

    // Taken away behind the streamer's back: only the same-cell re-check of the 5 x 5 can bring
    // them back, since the target does not change cell.
    corner->UnloadStatic();
    beside->UnloadStatic();
    ASSERT_TRUE(s.harness.runScaledSeconds(1.0));
    s.settle();
    EXPECT_TRUE(corner->staticIsLoad);
    EXPECT_TRUE(beside->staticIsLoad);
}

TEST(WorldToCellLoadTest, ACorruptOrMissingFileStreamsNothing) {
    StreamScene s;
    std::vector<std::uint8_t> bytes = island31().Serialize();
    bytes.resize(bytes.size() / 2);
    provide(s, bytes);
    engine::LogCapture log;
    s.harness.step();
    EXPECT_TRUE(s.loader->dictResourcesCell.empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::Error, "refused"));
    ASSERT_TRUE(s.harness.runScaledSeconds(1.5));
    EXPECT_EQ(s.pool->copyCount("Rock"), 0u);

    // A separate scene whose path names a file that was not provided: it has to end up as empty as
    // the one with half a file.
    StreamScene none;
    none.loader->filePath = "world/Nothing.ItemsPoint";
    none.harness.step();
    EXPECT_TRUE(none.loader->dictResourcesCell.empty());
}

TEST(WorldToCellLoadTest, AWalkingPlayerStreamsCellsByTheDistanceRules) {
    StreamScene s(500); // every kind loads within 1000 and unloads from 1500
    engine::LogCapture quiet;
    for (int i = 0; i < 12; ++i)
        for (int k = 0; k < 12; ++k)
            s.cell(i, k, 1, 1, 1);
    // Created before the first step so that it hears the very first loads; otherwise loads minus
    // unloads would not match the cells loaded at the end.
    CellReports reports;
    s.moveTo(0, 0);
    s.harness.step();

    int loads = 0, unloads = 0;
    auto loaded = [&] {
        int n = 0;
        for (auto& c : s.loader->dictResourcesCell)
            n += c->uniqueIsLoad;
        return n;
    };
    // Walk diagonally across the island at 20 units a second of game time, checking as we go.
    for (int leg = 0; leg <= 20; ++leg) {
        s.moveTo(leg * 160.f, leg * 160.f);
        ASSERT_TRUE(s.harness.runScaledSeconds(8.0));
        s.settle();
        const glm::vec3 p = s.target->transform().position();
        const glm::vec3 last = s.loader->TargetPointLastCell;
        for (auto& c : s.loader->dictResourcesCell) {
            const float dx = c->info.RealPos.x - p.x, dz = c->info.RealPos.z - p.z;
            const float d = std::sqrt(dx * dx + dz * dz);
            SCOPED_TRACE(testing::Message() << "leg " << leg << " cell " << c->info.CellPos.x << ","
                                            << c->info.CellPos.z << " at " << d);
            // The 5 x 5 around the target's cell follow it every second; the other cells are
            // checked when the target changes cell, so up to a cell's diagonal behind.
            const bool around =
                std::abs(c->info.CellPos.x - last.x) <= 2 && std::abs(c->info.CellPos.z - last.z) <= 2;
            // A cell's diagonal is 300 x 1.414, about 424.3, rounded up. Cells outside the 5 x 5
            // must thus be loaded within 575 and unloaded from 1925; in between, either state is
            // accepted.
            const float slack = around ? 0.f : 425.f;
            if (d <= 1000 - slack) {
                ASSERT_TRUE(c->staticIsLoad && c->uniqueIsLoad && c->animalIsLoad);
            }
            if (d >= 1500 + slack) {
                ASSERT_FALSE(c->staticIsLoad || c->uniqueIsLoad || c->animalIsLoad);
            }
        }
    }
    for (const std::string& line : reports.lines) {
        // rfind with position 0 matches only at the start of the line, and the resulting bool adds
        // 0 or 1.
        loads += line.rfind("+U", 0) == 0;
        unloads += line.rfind("-U", 0) == 0;
    }
    EXPECT_EQ(loads - unloads, loaded());
    EXPECT_GT(unloads, 0);
    // Parked copies are reused: never more rocks than cells loaded at the busiest moment.
    EXPECT_LE(s.pool->copyCount("Rock"), 144u);
    // Every cell has one rock and all kinds share the same distances here, so the loads of unique
    // objects also stand for rock loads. Fewer copies than loads means that parked rocks were used
    // again.
    EXPECT_LT(s.pool->copyCount("Rock"), std::size_t(loads));
}

TEST(WorldToCellLoadTest, APlayerStandingStillGetsEveryCellInRangeNotOnlyTheNearest) {
    StreamScene s(900); // 1400 units: four and a half cells each way, far beyond the 5 x 5
    engine::LogCapture quiet;
    for (int i = 0; i < 15; ++i)
        for (int k = 0; k < 15; ++k)
            s.cell(i, k, 1, 1, 1);
    s.moveTo(2100, 2100); // the centre of cell (7, 7)
    s.harness.step();
    ASSERT_TRUE(s.harness.runScaledSeconds(12.0)); // a dozen same-cell re-checks on the way
    s.settle();
    int inRange = 0;
    for (auto& c : s.loader->dictResourcesCell) {
        const float dx = c->info.RealPos.x - 2100, dz = c->info.RealPos.z - 2100;
        // The same inclusive rule as the loader's, on squared distances. The grid reaches 2100 to
        // each side of the target, so its edge cuts nothing off the circle of 1400.
        if (dx * dx + dz * dz > 1400.f * 1400.f) continue;
        ++inRange;
        EXPECT_TRUE(c->staticIsLoad && c->uniqueIsLoad && c->animalIsLoad)
            << "cell " << c->info.CellPos.x << "," << c->info.CellPos.z;
    }
    // With cells 300 apart, 69 centres lie within 1400, against 25 in the 5 x 5. The bound of 60
    // makes sure the loop above really checked the outer cells.
    EXPECT_GT(inRange, 60);
}

TEST(WorldToCellLoadTest, AnIslandWithoutCellsTicksWithoutAGeometry) {
    StreamScene s;
    s.loader->worldPoint = WorldToCellPointCollection{}; // no cells, no cell size
    s.loader->filePath = "world/Nothing.ItemsPoint";
    s.moveTo(123, 456);
    s.harness.step();
    // Long enough for several of the one-second checks to run on an empty grid.
    ASSERT_TRUE(s.harness.runScaledSeconds(3.5));
    EXPECT_TRUE(s.loader->ItemToLoad.empty());
    EXPECT_EQ(s.loader->CellAt(0, 0), nullptr);
}
