#include "PhysicsScene.h"

#include "engine/physics/CharacterController.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::PhysicsScene;

namespace {

// A capsule 2 tall, radius 0.5, with its feet at the object's origin.
struct WalkScene : PhysicsScene {
    CharacterController* cc;
    WalkScene() {
        box("ground", {0, -0.5f, 0}, {60, 1, 60});
        cc = place<CharacterController>("player", {0, 0.05f, 0});
        cc->setCenter({0, 1, 0});
    }
    glm::vec3 position() const { return cc->transform().position(); }
    // Moves by the same displacement each fixed step.
    void walk(const glm::vec3& perStep, int steps) {
        for (int i = 0; i < steps; ++i)
            cc->Move(perStep);
    }
};

TEST(CharacterControllerTest, WalksOnFlatGroundAndIsGroundedAfterFalling) {
    WalkScene s;
    s.walk({0, -0.2f, 0}, 3);
    EXPECT_TRUE(s.cc->isGrounded());
    EXPECT_NEAR(s.position().y, s.cc->skinWidth(), 0.01f);
    s.walk({0.1f, -0.05f, 0.05f}, 50);
    EXPECT_NEAR(s.position().x, 5, 1e-3f);
    EXPECT_NEAR(s.position().z, 2.5f, 1e-3f);
    EXPECT_NEAR(s.position().y, s.cc->skinWidth(), 0.01f);
    EXPECT_TRUE(s.cc->isGrounded());
    EXPECT_TRUE(any(s.cc->collisionFlags(), CollisionFlags::Below));
    // A jump leaves the ground; no gravity is added behind the caller's back.
    s.cc->Move({0, 1, 0});
    EXPECT_FALSE(s.cc->isGrounded());
    float top = s.position().y;
    s.cc->Move({0.1f, 0, 0});
    EXPECT_NEAR(s.position().y, top, 1e-4f);
    // Other queries see the body as a solid.
    RaycastHit hit;
    ASSERT_TRUE(s.world->raycast({s.position() + glm::vec3(0, 10, 0), {0, -1, 0}}, 20, hit));
    EXPECT_EQ(hit.name(), "player");
    EXPECT_NEAR(hit.point.y, top + 2, 0.01f);
    // Teleport moves at once, through anything.
    s.cc->teleport({-10, 0.05f, -10});
    EXPECT_EQ(s.position(), glm::vec3(-10, 0.05f, -10));
    EXPECT_FALSE(s.cc->isGrounded());
}

TEST(CharacterControllerTest, StepsUpLowStepsAndStopsAtHighOnes) {
    struct Case {
        CharacterController::Shape shape;
        float stepHeight;
        bool climbs;
    };
    using Shape = CharacterController::Shape;
    const Case cases[] = {{Shape::Capsule, 0.1f, true},  {Shape::Capsule, 0.25f, true},
                          {Shape::Capsule, 0.5f, false}, {Shape::Capsule, 1.0f, false},
                          {Shape::Box, 0.25f, true},     {Shape::Box, 0.5f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.shape == Shape::Box ? "box " : "capsule ") << c.stepHeight);
        WalkScene s;
        s.cc->setShapeKind(c.shape);
        s.cc->setBoxSize({1, 2, 1});
        s.box("step", {5, c.stepHeight / 2, 0}, {4, c.stepHeight, 4}); // face at x = 3
        s.walk({0.1f, -0.1f, 0}, 60);
        if (c.climbs) {
            // A rounded bottom rides over the edge and gives up a little of the way.
            EXPECT_NEAR(s.position().x, 6, c.shape == Shape::Box ? 1e-3f : 0.05f);
            EXPECT_NEAR(s.position().y, c.stepHeight + s.cc->skinWidth(), 0.02f);
            EXPECT_TRUE(s.cc->isGrounded());
        } else {
            EXPECT_NEAR(s.position().x, 3 - 0.5f - s.cc->skinWidth(), 0.02f);
            EXPECT_NEAR(s.position().y, s.cc->skinWidth(), 0.02f);
            EXPECT_TRUE(any(s.cc->collisionFlags(), CollisionFlags::Sides));
        }
    }
}

TEST(CharacterControllerTest, SlidesAlongAWallItWalksInto) {
    WalkScene s;
    s.box("wall", {0, 2, 2.5f}, {40, 4, 1}); // face at z = 2
    s.walk({0.1f, -0.1f, 0.1f}, 40);
    // Blocked across the wall, free along it: the slide keeps the part of each step along the wall.
    EXPECT_NEAR(s.position().z, 2 - 0.5f - s.cc->skinWidth(), 0.02f);
    EXPECT_NEAR(s.position().x, 4, 0.05f);
    EXPECT_NEAR(s.position().y, s.cc->skinWidth(), 0.02f);
    EXPECT_TRUE(any(s.cc->collisionFlags(), CollisionFlags::Sides));
    // Walls and layers: a wall on a layer that does not collide with the player's is walked through.
    s.harness->find("wall")->setLayer(7);
    s.world->layers().ignoreCollision(0, 7);
    s.walk({0, -0.1f, 0.1f}, 10);
    EXPECT_GT(s.position().z, 2.4f);
}

TEST(CharacterControllerTest, GroundedOnlyOnSlopesUnderTheLimit) {
    struct Case {
        float slope, limit;
        bool grounded;
    };
    for (Case c : {Case{20, 45, true}, Case{40, 45, true}, Case{55, 45, false}, Case{55, 60, true},
                   Case{70, 60, false}}) {
        SCOPED_TRACE(::testing::Message() << c.slope << " under limit " << c.limit);
        PhysicsScene s;
        // A wide ramp rising toward +x through the origin.
        auto* ramp = s.box("ramp", {0, 0, 0}, {40, 1, 10});
        ramp->transform().setEulerAngles({0, 0, c.slope});
        ramp->syncTransform();
        auto* cc = s.place<CharacterController>("player", {0, 6, 0});
        cc->setCenter({0, 1, 0});
        cc->setSlopeLimit(c.limit);
        float startX = cc->transform().position().x;
        for (int i = 0; i < 20; ++i)
            cc->Move({0, -0.5f, 0});
        EXPECT_EQ(cc->isGrounded(), c.grounded);
        // On too steep a slope the body slides down it (toward -x) instead of standing.
        if (!c.grounded)
            EXPECT_LT(cc->transform().position().x, startX - 0.5f);
        else
            EXPECT_NEAR(cc->transform().position().x, startX, 0.05f);
    }
}

} // namespace
