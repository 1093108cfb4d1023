/*
 * Checks how things are dropped onto tagged ground in a physics world. A shared fixture builds
 * static boxes and bare objects; the tests place them, step the harness once and then drop. They
 * cover which colliders count as ground, what happens when none is found, turning onto a slope,
 * and the component that drops its own object or its children.
 */
#include "core/SetOnTerrain.h"

#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

namespace {

// Owns the harness, and with it the objects that slab and thing hand out, so a Ground must outlive
// their pointers and references.
struct Ground {
    engine::testing::Harness h;
    Ground() { h->addSystem(std::make_unique<engine::PhysicsWorld>()); }
    // The tag doubles as the object's name. The size is the full extent around the centre, so a
    // box at y -0.5 with height 1 has its top at 0. The default turn is the identity, as glm takes
    // w first.
    engine::GameObject* slab(const char* tag, glm::vec3 centre, glm::vec3 size,
                             glm::quat turn = {1, 0, 0, 0}) {
        engine::GameObject* o = h->createObject(tag);
        o->setTag(tag);
        o->transform().setPosition(centre);
        o->transform().setRotation(turn);
        auto* b = o->addComponent<engine::BoxCollider>();
        b->setStatic(true);
        b->setSize(size);
        return o;
    }
    engine::Transform& thing(glm::vec3 at) {
        engine::GameObject* o = h->createObject("thing");
        o->transform().setPosition(at);
        return o->transform();
    }
};

} // namespace

TEST(SetOnTerrain, dropsOntoTheHighestGroundBelowButNotOntoItself) {
    Ground g;
    g.slab("Map", {0, -0.5f, 0}, {100, 1, 100});
    g.slab("House", {0, 4.5f, 0}, {4, 1, 4}); // a bridge over the spot
    g.slab("Untagged", {0, 8, 0}, {4, 1, 4}); // not ground at all
    engine::Transform& under = g.thing({0, 2, 0});
    engine::Transform& beside = g.thing({10, 2, 0});
    // A thing carrying ground-tagged colliders of its own still falls past them.
    engine::GameObject* crate = g.slab("StaticResource", {20, 3, 0}, {1, 1, 1});
    g.h.step();

    // The thing starts at y 2, below the bridge, yet lands on its top at 4.5 + 0.5 = 5, so the
    // search begins above the thing. The higher box, with its top at 8.5, is passed because of its
    // tag.
    EXPECT_TRUE(SetOnTerrain::Set(under, 10, false, 0));
    EXPECT_NEAR(under.position().y, 5, 1e-3f);
    EXPECT_TRUE(SetOnTerrain::Set(beside, 1000, false, 0.5f));
    EXPECT_NEAR(beside.position().y, 0.5f, 1e-3f);
    // The position itself is put on the surface, with no allowance for the box's half height, so
    // the crate's centre ends at 0.
    EXPECT_TRUE(SetOnTerrain::Set(crate->transform(), 10, false, 0));
    EXPECT_NEAR(crate->transform().position().y, 0, 1e-3f);
}

TEST(SetOnTerrain, withoutGroundStaysLiftedAlongItsUpAndTurnsOntoSlopesOnlyWhenAsked) {
    Ground g;
    const glm::quat tilt = glm::angleAxis(glm::radians(20.0f), glm::vec3(0, 0, 1));
    g.slab("Map", {0, -0.5f, 0}, {40, 1, 40}, tilt);
    engine::Transform& lost = g.thing({100, 3, 0});
    engine::Transform& flat = g.thing({0, 5, 0});
    engine::Transform& turned = g.thing({0, 5, 0});
    g.h.step();

    // The slab is 40 wide, so nothing lies below x 100. The call returns false, yet the correction
    // of 2 is still applied, 3 + 2 = 5, and the rotation stays although turning was asked for.
    EXPECT_FALSE(SetOnTerrain::Set(lost, 1000, true, 2));
    EXPECT_EQ(lost.position(), glm::vec3(100, 5, 0));
    EXPECT_EQ(lost.up(), glm::vec3(0, 1, 0));

    SetOnTerrain::Set(flat, 1000, false, 0);
    EXPECT_NEAR(flat.up().y, 1, 1e-6f);
    SetOnTerrain::Set(turned, 1000, true, 0);
    const glm::vec3 normal = tilt * glm::vec3(0, 1, 0);
    // Both are unit vectors, so a dot product of 1 means the same direction. An unturned thing
    // would give cos 20°, about 0.94.
    EXPECT_NEAR(glm::dot(turned.up(), normal), 1, 1e-4f);
}

TEST(SetOnTerrain, theToolDropsItselfAndItsChildrenWithItsOwnSettings) {
    Ground g;
    g.slab("Map", {0, -0.5f, 0}, {100, 1, 100});
    g.slab("StaticResource", {10, 1, 0}, {2, 2, 2}); // a rock: things land on it too
    g.slab("Resources", {-10, 5, 0}, {2, 10, 2});    // an aim box is no ground
    engine::GameObject* group = g.h->createObject("Group");
    group->transform().setPosition({0, 30, 0});
    auto* tool = group->addComponent<SetOnTerrain>();
    tool->UpCorrect = 0.25f;
    engine::GameObject* onRock = g.h->createObject("a", &group->transform());
    onRock->transform().setPosition({10, 40, 0});
    engine::GameObject* onGround = g.h->createObject("b", &group->transform());
    onGround->transform().setPosition({-10, 40, 0});
    g.h.step();
    // The rock's top is at 1 + 1 = 2, so "a" ends at 2.25 with the correction. "b" falls through
    // the Resources box, which reaches up to 10, and ends at 0.25 above the map.
    tool->SetChilds();
    EXPECT_NEAR(onRock->transform().position().y, 2.25f, 0.01f);
    EXPECT_NEAR(onGround->transform().position().y, 0.25f, 0.01f);
    EXPECT_NEAR(group->transform().position().y, 30, 0.01f) << "the children only";
    // The group drops last, because moving a parent carries its children along and would disturb
    // the heights checked above.
    EXPECT_TRUE(tool->Set());
    EXPECT_NEAR(group->transform().position().y, 0.25f, 0.01f);
}
