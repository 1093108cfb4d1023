/*
 * Pins down how objects are found by name, path, tag and type, how transforms react to a new
 * parent or sibling order, and how templates are copied. Each test builds its own Harness, reaches
 * the engine through its arrow operator, and creates objects under an optional parent transform.
 * No test here steps a frame, so each result must hold as soon as the call returns.
 */
#include "engine/templates/Templates.h"
#include "engine/testing/Harness.h"

#include <glm/gtc/epsilon.hpp>
#include <gtest/gtest.h>

using engine::Component;
using engine::GameObject;
using engine::testing::Harness;

namespace {
// Empty types: the searches below tell components apart by type alone, so no data is needed.
struct Marker : Component {};
struct OtherMarker : Component {};

// True when each of the three axes differs by less than 1e-4, which absorbs the rounding left by
// rotations and scales.
bool near(const glm::vec3& a, const glm::vec3& b) { return glm::all(glm::epsilonEqual(a, b, 1e-4f)); }
} // namespace

TEST(Find, byNamePathTagAndTypeHonourActivity) {
    Harness h;
    GameObject* root = h->createObject("Root");
    GameObject* panel = h->createObject("Panel", &root->transform());
    GameObject* button = h->createObject("Button", &panel->transform());
    button->setTag("Player");
    button->addComponent<Marker>();
    GameObject* hidden = h->createObject("Hidden", &root->transform());
    hidden->addComponent<OtherMarker>();
    // Switched off after its component is added, so OtherMarker exists and the null results below
    // come from inactivity alone.
    hidden->setActive(false);

    EXPECT_EQ(h->find("Button"), button);
    EXPECT_EQ(h->find("Root/Panel/Button"), button);
    EXPECT_EQ(h->find("Root/Nope/Button"), nullptr);
    EXPECT_EQ(h->find("Hidden"), nullptr) << "inactive objects are not found by name";
    EXPECT_EQ(root->transform().find("Hidden"), &hidden->transform()) << "child paths see inactive ones";
    EXPECT_EQ(h->findWithTag("Player"), button);
    EXPECT_EQ(h->findObjectOfType<Marker>(), button->getComponent<Marker>());
    EXPECT_EQ(h->findObjectOfType<OtherMarker>(), nullptr);
    EXPECT_NE(h->findObjectOfType<OtherMarker>(true), nullptr);
    EXPECT_EQ(root->getComponentInChildren<OtherMarker>(), nullptr);
    EXPECT_NE(root->getComponentInChildren<OtherMarker>(true), nullptr);
    // The search upward begins at the object itself: button holds the Marker, while panel and root
    // have none.
    EXPECT_EQ(button->getComponentInParent<Marker>(), button->getComponent<Marker>());
}

TEST(TransformTree, reparentingKeepsWorldPoseOrLocalPoseAsAsked) {
    Harness h;
    GameObject* parent = h->createObject("parent");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    parent->transform().setLocalScale({2, 2, 2});

    GameObject* a = h->createObject("a");
    a->transform().setPosition({10, 0, 2});
    // Keeping the world pose means solving for a new local one: the offset (0, 0, 2) turned back
    // by 90 degrees and halved gives local position (-1, 0, 0), and local scale becomes 0.5 to
    // cancel the parent's 2.
    ASSERT_TRUE(a->transform().setParent(&parent->transform(), true));
    EXPECT_TRUE(near(a->transform().position(), {10, 0, 2}));
    EXPECT_TRUE(near(a->transform().lossyScale(), {1, 1, 1}));

    GameObject* b = h->createObject("b");
    b->transform().setLocalPosition({1, 0, 0});
    b->transform().setParent(&parent->transform(), false);
    EXPECT_TRUE(near(b->transform().localPosition(), {1, 0, 0}));
    // 90 degrees about Y turns +X into -Z, then scale 2 and move by the parent.
    EXPECT_TRUE(near(b->transform().position(), {10, 0, -2}));

    // The first part of the test put a under parent, so accepting this call would close a loop in
    // the tree.
    EXPECT_FALSE(parent->transform().setParent(&a->transform())) << "a parent cannot go under its own child";
}

TEST(TransformTree, siblingOrderCanBeChanged) {
    Harness h;
    GameObject* p = h->createObject("p");
    GameObject* a = h->createObject("a", &p->transform());
    GameObject* b = h->createObject("b", &p->transform());
    GameObject* c = h->createObject("c", &p->transform());
    // The order goes from a, b, c to c, a, b here, and then to c, b, a once a is moved last.
    c->transform().setAsFirstSibling();
    a->transform().setAsLastSibling();
    EXPECT_EQ(p->transform().child(0), &c->transform());
    EXPECT_EQ(p->transform().child(1), &b->transform());
    EXPECT_EQ(p->transform().child(2), &a->transform());
    EXPECT_EQ(a->transform().siblingIndex(), 2);
}

TEST(Templates, copiesAreNamedCloneAndKeepTheirLocalPlacementUnderAParent) {
    Harness h;
    // The callback fills in the root it is handed; further children are made through the root's
    // own engine and attached to its transform.
    h->templates().add("prefab/Dinos/Raptor", [](GameObject& root) {
        root.transform().setLocalPosition({0, 1, 0});
        root.addComponent<Marker>();
        root.engine().createObject("Head", &root.transform());
    });
    GameObject* holder = h->createObject("holder");
    holder->transform().setPosition({5, 0, 0});
    GameObject* copy = h->templates().instantiate("prefab/Dinos/Raptor", &holder->transform());
    ASSERT_NE(copy, nullptr);
    // The copy is named after the last part of the template path, with (Clone) added.
    EXPECT_EQ(copy->name(), "Raptor(Clone)");
    // The local offset (0, 1, 0) set by the callback is applied on top of the holder's (5, 0, 0).
    EXPECT_TRUE(near(copy->transform().position(), {5, 1, 0}));
    EXPECT_NE(copy->transform().find("Head"), nullptr);
    EXPECT_NE(copy->getComponent<Marker>(), nullptr);
    EXPECT_EQ(h->templates().instantiate("prefab/Dinos/Missing"), nullptr);
}
