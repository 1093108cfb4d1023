#include "PhysicsScene.h"

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/SphereCollider.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;
using enginetest::PhysicsScene;

namespace {

// A closed unit cube as a triangle mesh: a ray through it crosses two of its triangles.
void cubeMesh(MeshCollider& m, float half) {
    std::vector<glm::vec3> v;
    for (int i = 0; i < 8; ++i)
        v.push_back({(i & 1) ? half : -half, (i & 2) ? half : -half, (i & 4) ? half : -half});
    std::vector<std::uint32_t> idx = {0, 1, 3, 0, 3, 2, 4, 6, 7, 4, 7, 5, 0, 4, 5, 0, 5, 1,
                                      2, 3, 7, 2, 7, 6, 0, 2, 6, 0, 6, 4, 1, 5, 7, 1, 7, 3};
    m.setMesh(v, idx);
}

struct RayScene : PhysicsScene {
    RayScene() {
        // Along +x from the origin: sphere at 3, mesh cube at 6, trigger at 9, box at 12 on layer 8.
        place<SphereCollider>("sphere", {3, 0, 0})->setRadius(0.5f);
        cubeMesh(*place<MeshCollider>("mesh", {6, 0, 0}), 0.5f);
        box("trigger", {9, 0, 0}, glm::vec3(1))->setTrigger(true);
        box("far", {12, 0, 0}, glm::vec3(1))->gameObject().setLayer(8);
    }
};

TEST(PhysicsQueryTest, RayAllReportsEachColliderOnceNearestFirst) {
    RayScene s;
    struct Case {
        const char* what;
        QueryFilter filter;
        std::vector<std::string> names;
        std::vector<float> distances;
    };
    const Case cases[] = {
        {"everything",
         {PhysicsLayers::kAllLayers, QueryTriggers::Collide, nullptr},
         {"sphere", "mesh", "trigger", "far"},
         {2.5f, 5.5f, 8.5f, 11.5f}},
        {"no triggers",
         {PhysicsLayers::kAllLayers, QueryTriggers::Ignore, nullptr},
         {"sphere", "mesh", "far"},
         {2.5f, 5.5f, 11.5f}},
        {"default layer only",
         {1u << 0, QueryTriggers::Collide, nullptr},
         {"sphere", "mesh", "trigger"},
         {2.5f, 5.5f, 8.5f}},
    };
    std::vector<RaycastHit> hits;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(s.world->raycastAll({{0, 0, 0}, {1, 0, 0}}, 100, hits, c.filter), int(c.names.size()));
        for (std::size_t i = 0; i < hits.size(); ++i) {
            EXPECT_EQ(hits[i].name(), c.names[i]);
            EXPECT_NEAR(hits[i].distance, c.distances[i], 1e-3f);
            EXPECT_NEAR(hits[i].normal.x, -1, 1e-3f);
            EXPECT_NEAR(hits[i].point.x, c.distances[i], 1e-3f);
        }
    }
    // The nearest hit, a shorter ray and a line cast agree with the list.
    RaycastHit first;
    ASSERT_TRUE(s.world->raycast({{0, 0, 0}, {1, 0, 0}}, 100, first));
    EXPECT_EQ(first.name(), "sphere");
    EXPECT_EQ(s.world->raycastAll({{0, 0, 0}, {1, 0, 0}}, 6, hits), 2);
    ASSERT_TRUE(s.world->linecast({20, 0, 0}, {0, 0, 0}, first, {PhysicsLayers::kAllLayers}));
    EXPECT_EQ(first.name(), "far");
    EXPECT_NEAR(first.distance, 7.5f, 1e-3f);
}

TEST(PhysicsQueryTest, DefaultLayersLeaveOutTheIgnoreLayerAndTheSettingDecidesTriggers) {
    RayScene s;
    s.harness->find("sphere")->setLayer(PhysicsLayers::kIgnoreQueries);
    s.world->syncTransforms();
    std::vector<RaycastHit> hits;
    s.world->raycastAll({{0, 0, 0}, {1, 0, 0}}, 100, hits);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].name(), "mesh");
    EXPECT_TRUE(hits[1].isTrigger);
    s.world->settings().queriesHitTriggers = false;
    s.world->raycastAll({{0, 0, 0}, {1, 0, 0}}, 100, hits);
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[1].name(), "far");
}

TEST(PhysicsQueryTest, SphereCastsAndOverlapsFindTheShapesTheyTouch) {
    PhysicsScene s;
    s.box("ground", {0, -0.5f, 0}, {20, 1, 20});
    s.box("wall", {0, 1, 5}, {4, 2, 0.5f})->transform().setEulerAngles({0, 45, 0});
    auto* pillar = s.place<CapsuleCollider>("pillar", {-4, 1, 0});
    pillar->setRadius(0.5f);
    auto* hf = s.place<HeightFieldCollider>("hill", {20, 0, 0});
    hf->setHeights(3, 3, {0, 0, 0, 0, 2, 0, 0, 0, 0}, {5, 5});

    RaycastHit hit;
    // Sphere dropped from above lands on the ground: distance = fall until the sphere touches.
    ASSERT_TRUE(s.world->sphereCast({{0, 5, 0}, {0, -1, 0}}, 0.5f, 10, hit));
    EXPECT_EQ(hit.name(), "ground");
    EXPECT_NEAR(hit.distance, 4.5f, 0.02f);
    EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
    // Starting inside the ground the cast skips it and sees nothing below.
    EXPECT_FALSE(s.world->sphereCast({{0, 0, 0}, {0, -1, 0}}, 0.5f, 10, hit));
    std::vector<RaycastHit> hits;
    EXPECT_EQ(s.world->sphereCastAll({{-8, 1, 0}, {1, 0, 0}}, 0.4f, 20, hits), 1);
    EXPECT_EQ(hits[0].name(), "pillar");

    std::vector<Collider*> found;
    // The wall is turned 45 degrees: an axis-aligned box beside it misses, the same box turned hits.
    glm::vec3 beside{1.6f, 1, 3.6f};
    EXPECT_EQ(s.world->overlapBox(beside, {0.3f, 0.3f, 0.3f}, glm::quat(1, 0, 0, 0), found), 0);
    EXPECT_EQ(s.world->overlapBox(beside, {2.5f, 0.3f, 0.3f},
                                  glm::angleAxis(glm::radians(45.0f), glm::vec3(0, 1, 0)), found),
              1);
    EXPECT_EQ(s.world->overlapSphere({-4, 1, 0.9f}, 0.5f, found), 1);
    EXPECT_FALSE(s.world->checkSphere({-4, 1, 1.1f}, 0.5f));
    EXPECT_EQ(s.world->overlapCapsule({-5, 0.05f, 0}, {-3, 0.05f, 0}, 0.1f, found), 2); // pillar and ground
    // The height field peaks at its middle post.
    ASSERT_TRUE(s.world->raycast({{25, 10, 5}, {0, -1, 0}}, 20, hit));
    EXPECT_EQ(hit.name(), "hill");
    EXPECT_NEAR(hit.point.y, 2, 1e-3f);
    EXPECT_GE(hit.triangleIndex, 0);
    EXPECT_FLOAT_EQ(hf->heightAt(5, 5), 2);
    EXPECT_FLOAT_EQ(hf->heightAt(2.5f, 5), 1);
    EXPECT_FLOAT_EQ(hf->heightAt(-1, 5), 0);
    ASSERT_TRUE(s.world->raycast({{22.5f, 10, 5}, {0, -1, 0}}, 20, hit));
    EXPECT_NEAR(hit.point.y, 1, 1e-3f);
}

// A box whose corner points at a sphere: found with the corner in, not with it a little out, though
// the sphere's bounds hold the corner either way; nor when the box has moved there in small steps.
TEST(PhysicsQueryTest, AnOverlapSphereFindsABoxCornerOnlyInsideIt) {
    PhysicsScene s;
    BoxCollider* body = s.box("body", {-20, 0, 0}, {1, 1, 1}, false);
    const float diagonal = std::sqrt(0.75f);
    const glm::vec3 out = glm::normalize(glm::vec3(1, 1, 1));
    std::vector<Collider*> found;
    const struct {
        float radius, cornerAt;
        int expected;
    } cases[] = {{2, 1.9f, 1}, {2, 2.3f, 0}, {10, 9.8f, 1}, {10, 10.5f, 0}, {10, 11.3f, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "radius " << c.radius << ", corner at " << c.cornerAt);
        for (int k = 10; k >= 0; --k) {
            body->transform().setPosition(out * (c.cornerAt + diagonal + 0.03f * float(k)));
            s.harness.frames(1, 0.02);
        }
        EXPECT_EQ(s.world->overlapSphere({0, 0, 0}, c.radius, found), c.expected);
    }
}

TEST(PhysicsQueryTest, BadInputIsRefusedWithoutACrash) {
    PhysicsScene s;
    s.box("ground", {0, -0.5f, 0}, {20, 1, 20});
    auto* mesh = s.place<MeshCollider>("broken", {0, 0, 0});
    mesh->setMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1, 7});
    EXPECT_TRUE(mesh->indices().empty());
    RaycastHit hit;
    std::vector<RaycastHit> hits;
    EXPECT_FALSE(s.world->raycast({{0, 5, 0}, {0, 0, 0}}, 10, hit));
    EXPECT_FALSE(s.world->raycast({{NAN, 5, 0}, {0, -1, 0}}, 10, hit));
    EXPECT_FALSE(s.world->raycast({{0, 5, 0}, {0, -1, 0}}, -1, hit));
    EXPECT_EQ(s.world->raycastAll({{0, 5, 0}, {0, -1, 0}}, NAN, hits), 0);
    EXPECT_TRUE(s.world->raycast({{0, 5, 0}, {0, -1, 0}}, INFINITY, hit));
    // A body whose pose turned to NaN keeps its last good pose; the world goes on answering.
    auto* lost = s.place<SphereCollider>("lost", {5, 0.5f, 5});
    lost->transform().setPosition({NAN, 0, 0});
    s.harness.frames(1, 0.02);
    EXPECT_TRUE(s.world->raycast({{5, 5, 5}, {0, -1, 0}}, 10, hit));
    EXPECT_EQ(hit.name(), "lost");
}

} // namespace

#include "engine/physics/CameraRay.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

TEST(CameraRayTest, ScreenPointsMapThroughTheCamera) {
    glm::mat4 view = glm::lookAt(glm::vec3(0, 10, -10), glm::vec3(0, 0, 0), glm::vec3(0, 1, 0));
    glm::mat4 proj = glm::perspective(glm::radians(60.0f), 2.0f, 0.3f, 1000.0f);
    glm::vec2 screen{800, 400};
    Ray centre = screenPointToRay(proj * view, screen, {400, 200});
    EXPECT_NEAR(glm::dot(centre.direction, glm::normalize(glm::vec3(0, -10, 10))), 1, 1e-4f);
    // The right half of the screen looks toward the camera's right (-x, as it faces +z).
    EXPECT_LT(screenPointToRay(proj * view, screen, {700, 200}).direction.x, 0);
    // A camera ray through the screen centre picks the object the camera looks at.
    PhysicsScene s;
    s.box("target", {0, 0, 0}, glm::vec3(1));
    RaycastHit hit;
    ASSERT_TRUE(s.world->raycast(centre, PhysicsWorld::kUnlimited, hit));
    EXPECT_EQ(hit.name(), "target");
    Ray bad = screenPointToRay(glm::mat4(0), screen, {1, 1});
    EXPECT_EQ(bad.direction, glm::vec3(0, 0, -1));
}

} // namespace
