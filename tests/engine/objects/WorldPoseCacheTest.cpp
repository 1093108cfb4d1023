/*
 * Checks that world positions, directions, scales and matrices stay right after moves, turns,
 * scaling, reparenting and destruction higher up or on the object itself. The tests read through
 * the deepest object of a small chain, because a change at the top has to reach it through the
 * objects between. Expected values follow from the local poses, and a separate matrix product
 * built from the root down serves as the reference.
 */
#include "engine/testing/Harness.h"

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

using engine::GameObject;
using engine::Transform;
using engine::testing::Harness;

// World poses are kept between reads; each test reads a pose first so that it is kept, then
// changes something above it and checks that the next read sees the change.
namespace {
bool near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }

// Builds the world matrix from local poses alone, so it cannot pick up a stale kept value. Scale
// applies first, then rotation, then translation, and the parent's matrix goes on the left; the
// recursion ends at an object without a parent.
glm::mat4 chainMatrix(const Transform& t) {
    glm::mat4 local = glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                      glm::scale(glm::mat4(1), t.localScale());
    return t.parent() ? chainMatrix(*t.parent()) * local : local;
}
} // namespace

TEST(WorldPoseCache, aGrandchildFollowsEveryLocalChangeAboveIt) {
    Harness h;
    GameObject* a = h->createObject("A");
    GameObject* b = h->createObject("B", &a->transform());
    GameObject* c = h->createObject("C", &b->transform());
    c->transform().setLocalPosition({0, 0, 1});
    EXPECT_TRUE(near(c->transform().position(), {0, 0, 1}));

    a->transform().setLocalPosition({10, 0, 0});
    EXPECT_TRUE(near(c->transform().position(), {10, 0, 1}));
    b->transform().setLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    // The quarter turn about Y carries c's local (0, 0, 1) to (1, 0, 0), which is added to A's 10.
    EXPECT_TRUE(near(c->transform().position(), {11, 0, 0}));
    EXPECT_TRUE(near(c->transform().forward(), {1, 0, 0}));
    a->transform().setLocalScale({2, 2, 2});
    // A's scale doubles the offset of 1 but not A's own position: 10 + 2 = 12.
    EXPECT_TRUE(near(c->transform().position(), {12, 0, 0}));
    EXPECT_TRUE(near(c->transform().lossyScale(), {2, 2, 2}));
    a->transform().setPosition({0, 5, 0});
    EXPECT_TRUE(near(c->transform().position(), {2, 5, 0}));
    a->transform().setLocalEulerAngles({0, 180, 0});
    // A half turn about Y flips the offset from +2 to -2 and leaves the height of 5 alone.
    EXPECT_TRUE(near(c->transform().position(), {-2, 5, 0}));
    // A point at c's own position must map to its local origin, so the inverse direction has to
    // follow the changes too.
    EXPECT_TRUE(near(c->transform().inverseTransformPoint({-2, 5, 0}), {0, 0, 0}));
    // Compared exactly, without a tolerance, so the engine must multiply the same factors in the
    // same order as chainMatrix.
    EXPECT_EQ(c->transform().localToWorldMatrix(), chainMatrix(c->transform())) << "the same arithmetic";
}

TEST(WorldPoseCache, aReparentedChildReadsItsNewParentsPose) {
    Harness h;
    GameObject* left = h->createObject("Left");
    left->transform().setPosition({-5, 0, 0});
    GameObject* right = h->createObject("Right");
    right->transform().setPosition({5, 0, 0});
    right->transform().setLocalScale({3, 3, 3});
    GameObject* child = h->createObject("Child", &left->transform());
    GameObject* leaf = h->createObject("Leaf", &child->transform());
    leaf->transform().setLocalPosition({1, 0, 0});
    // Left's -5, the child's 0 and the leaf's 1 add up to -4.
    EXPECT_TRUE(near(leaf->transform().position(), {-4, 0, 0}));

    ASSERT_TRUE(child->transform().setParent(&right->transform(), false));
    EXPECT_TRUE(near(child->transform().position(), {5, 0, 0}));
    // The child keeps local zero and lands on Right at 5; the leaf's offset of 1 is tripled,
    // giving 8.
    EXPECT_TRUE(near(leaf->transform().position(), {8, 0, 0}));
    EXPECT_TRUE(near(leaf->transform().lossyScale(), {3, 3, 3}));

    ASSERT_TRUE(child->transform().setParent(nullptr, false));
    // With no parent, the child's local zero is the world origin, leaving just the leaf's own 1.
    EXPECT_TRUE(near(leaf->transform().position(), {1, 0, 0}));

    // Kept world pose: the old parent moving afterwards leaves the child where it was.
    ASSERT_TRUE(child->transform().setParent(&left->transform(), true));
    EXPECT_TRUE(near(leaf->transform().position(), {1, 0, 0}));
    left->transform().setPosition({-5, 2, 0});
    // The child now hangs under Left, so Left's rise of 2 reaches the leaf.
    EXPECT_TRUE(near(leaf->transform().position(), {1, 2, 0}));
    // Right was the parent earlier; moving it must no longer have an effect.
    right->transform().setPosition({50, 0, 0});
    EXPECT_TRUE(near(leaf->transform().position(), {1, 2, 0}));
}

TEST(WorldPoseCache, aChildOfADestroyedParentStandsInTheWorldOnItsOwnPlacement) {
    Harness h;
    GameObject* parent = h->createObject("Parent");
    parent->transform().setPosition({0, 7, 0});
    GameObject* child = h->createObject("Child", &parent->transform());
    child->transform().setLocalPosition({1, 0, 0});
    EXPECT_TRUE(near(child->transform().position(), {1, 7, 0}));
    // The child itself is destroyed while its parent lives on. Destruction detaches it, so the
    // parent's height of 7 drops out and its local (1, 0, 0) becomes its world position.
    h->destroyImmediate(child);
    EXPECT_EQ(child->transform().parent(), nullptr);
    EXPECT_TRUE(near(child->transform().position(), {1, 0, 0}));
    EXPECT_EQ(child->transform().localToWorldMatrix(), chainMatrix(child->transform()));
}
