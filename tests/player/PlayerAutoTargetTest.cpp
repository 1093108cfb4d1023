/*
 * Places tagged objects around a trigger sphere and checks which of them the targeting component
 * lists, in what order, and which one it picks. Objects enter and leave through the physics world,
 * so a test moves or creates something, steps a few frames, and then reads the list. Order matters
 * throughout: entries stand in the order they entered, and that order settles ties and the
 * fallback choice. Stale entries are dropped when a target is sought, not at the moment they go
 * stale.
 */
#include "player/PlayerAutoTarget.h"

#include "items/CraftPlace.h"
#include "items/PlayerChest.h"
#include "world/ChristmasTree.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

/// The player's trigger volume (radius 5) at the origin facing +Z, and objects to find.
struct NearWorld {
    engine::testing::Harness h;
    engine::PhysicsWorld* world = nullptr;
    PlayerAutoTarget* near = nullptr;
    std::vector<engine::GameObject*> found;

    NearWorld() {
        auto w = std::make_unique<engine::PhysicsWorld>();
        // Taken before the move, because the engine owns the system afterwards and one test still
        // has to change its settings.
        world = w.get();
        h->addSystem(std::move(w));
        engine::GameObject* volume = h->createObject("PlayerAutoTarget");
        auto* s = volume->addComponent<engine::SphereCollider>();
        s->setRadius(5);
        s->setTrigger(true);
        near = volume->addComponent<PlayerAutoTarget>();
        // The callback captures this world by address, so the world has to stay where it was built
        // for as long as the component can report a find.
        near->onFound = [this](engine::GameObject& o) { found.push_back(&o); };
    }
    // Makes a tagged object with box colliders of growing size, 0.5 for the first and 0.7 for the
    // second, so that one object can overlap the volume with several shapes at once.
    engine::GameObject* object(const char* tag, glm::vec3 at, int colliders = 1) {
        engine::GameObject* o = h->createObject(tag);
        o->setTag(tag);
        o->transform().setPosition(at);
        for (int i = 0; i < colliders; ++i) {
            auto* b = o->addComponent<engine::BoxCollider>();
            b->setSize(glm::vec3(0.5f + 0.2f * float(i)));
        }
        return o;
    }
    // Copies the list in its own order as raw pointers, so that a test can compare both content
    // and order with a plain vector.
    std::vector<engine::GameObject*> listed() const {
        std::vector<engine::GameObject*> out;
        for (const auto& r : near->Resources)
            out.push_back(r.get());
        return out;
    }
    // Enters and exits come from the physics steps, so a test has to call this after a change and
    // before it reads the list.
    void step() { h.frames(3); }
};

TEST(PlayerAutoTargetTest, OnlyWhatThePlayerCanActOnIsListedOnceEach) {
    struct Case {
        const char* name;
        const char* tag;
        int component; // 0 none, 1 bed, 2 chest, 3 craft station
        bool listed;
    };
    const Case cases[] = {
        {"resource", "Resources", 0, true},
        {"creature", "Animals", 0, true},
        {"drop bag", "DropboxController", 0, true},
        {"wall", "House", 0, false},
        {"bed", "House", 1, true},
        {"chest", "House", 2, true},
        {"craft station", "House", 3, true},
        {"quest object", "InteractObject", 0, true},
        {"scenery", "Untagged", 0, false},
        {"rock face", "StaticResource", 0, false},
    };
    for (const Case& c : cases) {
        NearWorld w;
        // Both colliders reach into the volume; the expected size of 1 shows that the second one
        // adds no second entry.
        engine::GameObject* o = w.object(c.tag, {0, 0, 2}, 2); // two colliders on one object
        if (c.component == 1) o->addComponent<SavePoint>();
        if (c.component == 2) o->addComponent<PlayerChest>();
        if (c.component == 3) o->addComponent<CraftPlace>();
        w.step();
        EXPECT_EQ(w.listed().size(), c.listed ? 1u : 0u) << c.name;
        // The callback is for quest objects: a tree or a chest is listed without being reported
        // through onFound.
        EXPECT_EQ(w.found.size(), std::string(c.tag) == "InteractObject" ? 1u : 0u) << c.name;
    }
}

TEST(PlayerAutoTargetTest, LeavingTheVolumeUnlistsAndComingBackListsAgainAtTheEnd) {
    NearWorld w;
    engine::GameObject* tree = w.object("Resources", {0, 0, 2});
    engine::GameObject* bag = w.object("DropboxController", {1, 0, 1});
    w.step();
    ASSERT_EQ(w.listed(), (std::vector<engine::GameObject*>{tree, bag}));
    tree->transform().setPosition({0, 0, 40});
    w.step();
    EXPECT_EQ(w.listed(), (std::vector<engine::GameObject*>{bag}));
    // The tree goes back to its old place but not to its old rank: it was first before, and now
    // stands behind the bag, which never left.
    tree->transform().setPosition({0, 0, 2});
    w.step();
    EXPECT_EQ(w.listed(), (std::vector<engine::GameObject*>{bag, tree}));
}

TEST(PlayerAutoTargetTest, TheBestTargetIsTheNearestInFrontElseTheFirstListed) {
    struct Case {
        const char* name;
        std::vector<glm::vec3> places; // in the order they enter
        int best;                      // index into places; -1 none
    };
    const Case cases[] = {
        {"nothing near", {}, -1},
        {"nearer of two in front", {{0, 0, 4}, {1, 0, 2}}, 1},
        {"in front beats a nearer one behind", {{0, 0, -1}, {0, 0, 4}}, 1},
        {"in front beats a nearer one off to the side", {{-1.5f, 0, 0.3f}, {0, 0, 3}}, 1},
        {"all behind: the first listed", {{0, 0, -4}, {0, 0, -1}}, 0},
        {"equal distance: the earlier", {{1, 0, 2}, {-1, 0, 2}}, 0},
    };
    // In the second case the distances are 4 and about 2.24, so index 1 wins. In the fourth the
    // side object is only about 1.53 away but some 79 degrees off the facing direction, and the
    // one 3 ahead wins: being in front takes more than a positive z.
    for (const Case& c : cases) {
        NearWorld w;
        std::vector<engine::GameObject*> objects;
        for (const glm::vec3& p : c.places) {
            objects.push_back(w.object("Animals", p));
            w.step(); // one at a time, so they enter in order
        }
        EXPECT_EQ(w.near->GetResource(), c.best < 0 ? nullptr : objects[std::size_t(c.best)]) << c.name;
    }
}

TEST(PlayerAutoTargetTest, AnEntrySwitchedOffOrDestroyedWithoutAnExitIsDroppedWhenATargetIsSought) {
    NearWorld w;
    // With this off, physics reports no exit for a disabled collider, so the stale entries stay in
    // the list until something looks for a target.
    w.world->settings().exitOnDisable = false;
    engine::GameObject* hidden = w.object("Resources", {0, 0, 2});
    engine::GameObject* gone = w.object("Resources", {0, 0, 3});
    engine::GameObject* behind = w.object("Resources", {0, 0, -3});
    w.step();
    ASSERT_EQ(w.listed().size(), 3u);
    hidden->setActive(false);
    w.h->destroyImmediate(gone);
    // Seeking a target also prunes the list, so this call has to come before the check of the list
    // below. The object behind wins as the first one left, although nothing is in front.
    EXPECT_EQ(w.near->GetResource(), behind);
    EXPECT_EQ(w.listed(), (std::vector<engine::GameObject*>{behind}));
}

TEST(PlayerAutoTargetTest, RemovingAndVisitingTouchOnlyWhatIsListed) {
    NearWorld w;
    engine::GameObject* a = w.object("Resources", {0, 0, 2});
    engine::GameObject* b = w.object("Animals", {0, 0, 3});
    w.step();
    // Removing null, or an object that is already gone from the list, changes nothing; the
    // creature is still there to be visited.
    w.near->RemoveResource(nullptr);
    w.near->RemoveResource(a);
    w.near->RemoveResource(a);
    std::vector<engine::GameObject*> seen;
    w.near->ForEachTarget([&](engine::GameObject& o) {
        seen.push_back(&o);
        // Takes the entry out while the visit is still running, so ForEachTarget may not depend on
        // the list staying unchanged under it.
        w.near->RemoveResource(&o); // the visit may change the list
    });
    EXPECT_EQ(seen, (std::vector<engine::GameObject*>{b}));
    EXPECT_TRUE(w.listed().empty());
}

} // namespace
