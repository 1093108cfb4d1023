// The chunked terrain: the chunk meshes' counts at every supported size and level, the edges
// that let levels meet, and chunks streaming around a moving viewer on the worker pool.
#include "environment/MeshGenerator.h"
#include "environment/TerrainGenerator.h"
#include "environment/ThreadedDataRequester.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/testing/Harness.h"
#include "engine/threads/WorkerPool.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

namespace {

// The heights stay within ±40 and differ along both axes, so swapped or shifted coordinates change
// the result. The same n always gives the same map.
FloatGrid hills(int n) {
    FloatGrid g(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x)
            g.at(x, y) = std::sin(float(x) * 0.3f) * std::cos(float(y) * 0.21f) * 40;
    return g;
}

TEST(ChunkMeshTest, EverySupportedSizeAndLevelFillsItsArraysExactly) {
    for (int size : MeshSettings::supportedChunkSizes)
        for (int lod = 0; lod < MeshSettings::numSupportedLODs; ++lod) {
            SCOPED_TRACE(testing::Message() << "chunk " << size << ", level " << lod);
            MeshSettings settings;
            settings.chunkSize = size;
            const int n = settings.numVertsPerLine();
            const std::optional<MeshData> data = MeshGenerator::GenerateTerrainMesh(hills(n), settings, lod);
            ASSERT_TRUE(data);
            // The arrays are sized in advance and then filled through running indices. If an index
            // ends short of or past the size from SizesFor, the two calculations disagree.
            EXPECT_TRUE(data->complete()) << "every slot written, none refused";
            const MeshData::Sizes z = MeshData::SizesFor(n, MeshSettings::SkipOf(lod));
            EXPECT_EQ(int(data->vertices.size()), z.vertices);
            EXPECT_EQ(data->triangleIndex, z.triangles);
            EXPECT_EQ(data->outOfMeshTriangleIndex, z.outOfMeshTriangles);
            // Every triangle must refer to a vertex of the visible mesh.
            for (int i : data->triangles)
                ASSERT_LT(i, z.vertices);
        }
}

TEST(ChunkMeshTest, TheCountsOfAFullChunkAndSizesThatCannotSkipEvenly) {
    // The expected counts are written out as plain numbers, so they do not depend on the formula
    // under test.
    struct Row {
        int n, skip, vertices, triangles, border, borderTriangles;
    };
    // 256 a line at level 0 (a size the coarser levels cannot share); 245 at level 4: 31² main
    // vertices, 968 on the mesh edge and 4 × 210 between the kept ones on the edge rows.
    for (const Row r : {Row{256, 1, 64516, 384054, 1020, 6096}, Row{245, 8, 2769, 11184, 976, 5832}}) {
        // For 256 at skip 1, the outer ring is left out of the mesh: 254² = 64516 vertices and
        // 253² × 6 = 384054 indices. The ring has 4 × 255 = 1020 vertices, and its cells give
        // (255² − 253²) × 6 = 6096 indices.
        const MeshData::Sizes z = MeshData::SizesFor(r.n, r.skip);
        EXPECT_EQ(z.vertices, r.vertices);
        EXPECT_EQ(z.triangles, r.triangles);
        EXPECT_EQ(z.outOfMeshVertices, r.border);
        EXPECT_EQ(z.outOfMeshTriangles, r.borderTriangles);
    }
    MeshSettings odd;
    // A chunk size of 251 does match the 256-wide map, so the refusal comes from level 1 not
    // dividing the line evenly, not from a wrong map size.
    odd.chunkSize = 251;
    EXPECT_FALSE(MeshGenerator::GenerateTerrainMesh(hills(256), odd, 1)) << "refused, not read past the map";
    MeshSettings fine;
    EXPECT_FALSE(MeshGenerator::GenerateTerrainMesh(hills(12), fine, 0)) << "a map of the wrong size";
    // The map has the right size here, so the level alone causes the refusal.
    EXPECT_FALSE(MeshGenerator::GenerateTerrainMesh(hills(fine.numVertsPerLine()), fine, 5));
}

TEST(ChunkMeshTest, TheEdgeOfAChunkIsTheSameAtEveryLevel) {
    MeshSettings settings;
    settings.chunkSize = 48;
    const FloatGrid map = hills(settings.numVertsPerLine());
    // The mesh is centred on its origin, so one of its sides lies at x = −half, where the lambda
    // below collects its points.
    const float half = settings.meshWorldSize() / 2;
    auto edge = [&](int lod) {
        std::set<std::pair<int, int>> points;
        const MeshData d = *MeshGenerator::GenerateTerrainMesh(map, settings, lod);
        for (const glm::vec3& p : d.vertices)
            if (std::abs(p.x + half) < 1e-3f) points.insert({int(std::lround(p.z * 100)), int(std::lround(p.y * 1000))});
        return points;
    };
    const auto full = edge(0);
    // A chunk of 48 has 53 samples a line; without the ring outside the mesh, 51 remain. Coarser
    // levels must keep all of them, or cracks would open between neighbours of different level.
    EXPECT_EQ(full.size(), std::size_t(settings.chunkSize + 3));
    for (int lod = 1; lod < MeshSettings::numSupportedLODs; ++lod)
        EXPECT_EQ(edge(lod), full) << "level " << lod;
}

// Sets up a small terrain around a movable viewer. The requester is created before the generator,
// because height maps and meshes are asked for through its shared instance.
class ChunkStreaming : public ::testing::Test {
protected:
    void SetUp() override {
        h->addSystem(std::make_unique<engine::PhysicsWorld>());
        h->createObject("Requester")->addComponent<ThreadedDataRequester>();
        viewer = h->createObject("Viewer");
        engine::GameObject* o = h->createObject("Terrain");
        generator = o->addComponent<TerrainGenerator>();
        generator->viewer = viewer;
        generator->meshSettings.chunkSize = 48;
        // The edge has 51 points and therefore 50 cells, and 50 × 2 gives the 100 units.
        generator->meshSettings.meshScale = 2; // chunks of 100 units
        generator->heightMapSettings.heightMultiplier = 20;
        // Each entry pairs a mesh level with the distance up to which it is used. The last
        // distance, 200, also sets how far chunks are shown: 200 / 100 = 2 chunks each way.
        generator->detailLevels = {{0, 60}, {2, 120}, {4, 200}};
        generator->colliderLODIndex = 0;
    }

    /// Frames until the worker pool has nothing left and everything was delivered.
    void settle() {
        // One pass may not be enough, since a delivered result can lead to a new request. The cap
        // of 20 keeps a request that never completes from hanging the test.
        for (int i = 0; i < 20; ++i) {
            h->workers().waitIdle();
            h.step();
            if (ThreadedDataRequester::instance()->pending() == 0) return;
        }
    }

    // Counts scene objects rather than dictionary entries, so a chunk that was forgotten but whose
    // object stayed behind is noticed.
    int chunkObjects() {
        int count = 0;
        for (engine::Transform* t : generator->transform().children())
            count += t->gameObject().name() == "Terrain Chunk" ? 1 : 0;
        return count;
    }

    engine::testing::Harness h;
    engine::GameObject* viewer = nullptr;
    TerrainGenerator* generator = nullptr;
};

TEST_F(ChunkStreaming, ChunksNearTheViewerShowALevelAndFarOnesAreUnloadedAsItWalks) {
    h.step();
    settle();
    ASSERT_EQ(generator->chunksVisibleInViewDst, 2);
    ASSERT_FALSE(generator->visibleTerrainChunks.empty());
    for (TerrainChunk* c : generator->visibleTerrainChunks) {
        EXPECT_TRUE(c->heightMapReceived);
        auto* filter = c->meshObject->getComponent<engine::MeshFilter>();
        EXPECT_TRUE(filter->sharedMesh()) << "a visible chunk shows a level once it has arrived";
    }
    const std::size_t atStart = generator->terrainChunkDictionary.size();
    std::size_t most = atStart;
    // A weak pointer, so that the test does not itself keep the chunk alive and hide a leak.
    std::weak_ptr<TerrainChunk> first = generator->terrainChunkDictionary.begin()->second;
    // A long walk east: ten kilometres in steps of 30 units.
    for (int i = 1; i <= 330; ++i) {
        viewer->transform().setPosition({float(i) * 30, 0, 0});
        h.step();
        // Settling only every tenth step lets the viewer move on while jobs are still running, so
        // chunks can be dropped before their data arrives.
        if (i % 10 == 0) settle();
        most = std::max(most, generator->terrainChunkDictionary.size());
    }
    settle();
    h.step(); // destroyed objects go at the end of a frame
    // Two chunks each way make 5 × 5; the limit of 7 × 7 leaves one more ring for chunks not yet
    // unloaded.
    EXPECT_LE(most, std::size_t(7 * 7)) << "a bounded set around the viewer";
    EXPECT_TRUE(first.expired()) << "the chunks left behind were freed";
    EXPECT_EQ(chunkObjects(), int(generator->terrainChunkDictionary.size())) << "and their objects with them";
    // The walk ends at 330 × 30 = 9900, which is chunk 99, so 95 allows four chunks behind the
    // viewer.
    for (const auto& [coord, chunk] : generator->terrainChunkDictionary)
        EXPECT_GE(coord.first, 95) << "only chunks near the viewer remain";
}

TEST_F(ChunkStreaming, AViewerOnABoundaryRoundsToTheEvenChunkAndTheColliderComesClose) {
    // Ties go to the even neighbour. With chunks of 100 units, a viewer at 50 belongs to chunk 0
    // and one at 150 to chunk 2.
    EXPECT_EQ(TerrainGenerator::RoundToEven(0.5f), 0);
    EXPECT_EQ(TerrainGenerator::RoundToEven(1.5f), 2);
    EXPECT_EQ(TerrainGenerator::RoundToEven(-2.5f), -2);
    h.step();
    settle();
    viewer->transform().setPosition({1, 0, 1}); // inside chunk (0, 0)
    // The collider needs its mesh to arrive first and is then set in a later update, so several
    // rounds of stepping and settling are run.
    for (int i = 0; i < 4; ++i) {
        h.step();
        settle();
    }
    auto it = generator->terrainChunkDictionary.find({0, 0});
    ASSERT_NE(it, generator->terrainChunkDictionary.end());
    EXPECT_TRUE(it->second->hasSetCollider);
}

TEST_F(ChunkStreaming, AJobThatThrowsIsReportedOnTheMainThreadAndOthersStillArrive) {
    std::string failure;
    int delivered = 0;
    ThreadedDataRequester* r = ThreadedDataRequester::instance();
    // The exception must be caught on the worker and carried over as text. Its message goes to the
    // third callback, and the result callback is not used.
    r->Request([]() -> std::any { throw std::runtime_error("no ground here"); }, [](std::any) {},
               [&](const std::string& why) { failure = why; });
    // The cast must name exactly the type the job returned; any other type would throw instead of
    // converting.
    r->Request([]() -> std::any { return 7; }, [&](std::any v) { delivered = std::any_cast<int>(v); });
    settle();
    EXPECT_EQ(failure, "no ground here");
    EXPECT_EQ(delivered, 7);
    // A failed job has to leave the pending count as well, or settle() would use up all its passes
    // waiting for it.
    EXPECT_EQ(r->pending(), 0);
}

} // namespace
