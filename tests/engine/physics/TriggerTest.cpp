#include "PhysicsScene.h"

#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerListener.h"

#include <gtest/gtest.h>

using namespace engine;
using enginetest::PhysicsScene;

namespace {

// Writes "+other" and "-other" for each enter and exit its object hears.
struct Recorder : Component, TriggerListener {
    std::vector<std::string>* log;
    explicit Recorder(std::vector<std::string>* log) : log(log) {}
    void OnTriggerEnter(Collider& other) override {
        log->push_back(gameObject().name() + "+" + other.gameObject().name());
    }
    void OnTriggerExit(Collider& other) override {
        log->push_back(gameObject().name() + "-" + other.gameObject().name());
    }
};

struct TriggerScene : PhysicsScene {
    std::vector<std::string> log;
    BoxCollider* zone;
    SphereCollider* ball;
    TriggerScene() {
        zone = box("zone", {0, 0, 0}, {2, 2, 2});
        zone->setTrigger(true);
        zone->gameObject().addComponent<Recorder>(&log);
        ball = place<SphereCollider>("ball", {-5, 0, 0});
        ball->setRadius(0.5f);
        ball->gameObject().addComponent<Recorder>(&log);
    }
    std::vector<std::string> step(const std::function<void()>& action) {
        log.clear();
        action();
        harness.frames(1, 0.02);
        return log;
    }
};

TEST(TriggerTest, EnterAndExitFollowMovementAndActivity) {
    TriggerScene s;
    GameObject& ball = s.ball->gameObject();
    using Log = std::vector<std::string>;
    struct Step {
        const char* what;
        std::function<void()> action;
        Log expected;
    };
    const Step steps[] = {
        {"far away", [] {}, {}},
        {"AABBs overlap but the sphere misses the corner",
         [&] {
             ball.transform().setPosition({1.4f, 1.4f, 1.4f});
         },
         {}},
        {"moves in",
         [&] {
             ball.transform().setPosition({0.9f, 0, 0});
         },
         {"zone+ball", "ball+zone"}},
        {"stays inside",
         [&] {
             ball.transform().setPosition({0.2f, 0, 0});
         },
         {}},
        {"moves out",
         [&] {
             ball.transform().setPosition({3, 0, 0});
         },
         {"zone-ball", "ball-zone"}},
        {"back in",
         [&] {
             ball.transform().setPosition({0, 0, 0});
         },
         {"zone+ball", "ball+zone"}},
        // A collider switched off inside sends its exit at once, to the side that stays.
        {"object deactivated inside", [&] { ball.setActive(false); }, {"zone-ball"}},
        {"reactivated", [&] { ball.setActive(true); }, {"zone+ball", "ball+zone"}},
        {"collider disabled", [&] { s.ball->setEnabled(false); }, {"zone-ball"}},
        {"collider enabled", [&] { s.ball->setEnabled(true); }, {"zone+ball", "ball+zone"}},
        {"layers stop colliding",
         [&] {
             s.world->layers().ignoreCollision(0, 9);
             ball.setLayer(9);
         },
         {"zone-ball", "ball-zone"}},
        {"layer back", [&] { ball.setLayer(0); }, {"zone+ball", "ball+zone"}},
        {"pair ignored", [&] { s.world->ignoreCollision(*s.zone, *s.ball); }, {"zone-ball", "ball-zone"}},
        {"pair restored",
         [&] { s.world->ignoreCollision(*s.zone, *s.ball, false); },
         {"zone+ball", "ball+zone"}},
    };
    for (const Step& st : steps) {
        SCOPED_TRACE(st.what);
        EXPECT_EQ(s.step(st.action), st.expected);
    }
    EXPECT_EQ(s.world->triggerContactCount(), 1u);
    // A destroyed collider's contact ends with it; the survivor hears the exit once.
    s.log.clear();
    s.harness->destroyImmediate(&ball);
    EXPECT_EQ(s.log, (Log{"zone-ball"}));
    EXPECT_EQ(s.step([] {}), Log{});
    EXPECT_EQ(s.world->triggerContactCount(), 0u);
}

TEST(TriggerTest, StaticPairsAndTheExitSettingAreHonoured) {
    TriggerScene s;
    s.ball->setStatic(true);
    using Log = std::vector<std::string>;
    s.ball->transform().setPosition({0, 0, 0});
    s.ball->syncTransform();
    EXPECT_EQ(s.step([] {}), Log{}) << "two static colliders never trigger";
    s.world->settings().staticPairsTrigger = true;
    EXPECT_EQ(s.step([] {}), (Log{"zone+ball", "ball+zone"}));
    s.world->settings().exitOnDisable = false;
    EXPECT_EQ(s.step([&] { s.ball->setEnabled(false); }), Log{});
    EXPECT_EQ(s.world->triggerContactCount(), 0u);
}

TEST(TriggerTest, AListenerThatDisablesTheOtherSideDuringEnterGetsNoStaleEnter) {
    PhysicsScene s;
    std::vector<std::string> log;
    struct Disabler : Component, TriggerListener {
        void OnTriggerEnter(Collider& other) override { other.setEnabled(false); }
    };
    auto* zone = s.box("zone", {0, 0, 0}, {2, 2, 2});
    zone->setTrigger(true);
    zone->gameObject().addComponent<Disabler>();
    auto* ball = s.place<SphereCollider>("ball", {0, 0, 0});
    ball->gameObject().addComponent<Recorder>(&log);
    s.harness.frames(1, 0.02);
    EXPECT_FALSE(ball->enabled());
    // The ball left before its own object was told of the enter, so it hears neither.
    EXPECT_EQ(log, std::vector<std::string>{});
    EXPECT_EQ(s.world->triggerContactCount(), 0u);
}

} // namespace

// A wide sphere zone (a creature's sight) and a body: wholly inside, at the edge inside and
// out, and with a corner in.
TEST(TriggerTest, ASphereZoneHearsABodyInsideItAndAtItsEdge) {
    PhysicsScene s;
    std::vector<std::string> log;
    auto* zone = s.place<SphereCollider>("zone", {0, 0, 0});
    zone->setRadius(10);
    zone->setTrigger(true);
    zone->gameObject().addComponent<Recorder>(&log);
    BoxCollider* body = s.box("body", {-20, 0, 0}, {1, 1, 1});
    body->setStatic(false);
    using Log = std::vector<std::string>;
    const struct {
        const char* what;
        glm::vec3 at;
        Log expected;
    } steps[] = {
        {"far away", {-20, 0, 0}, {}},
        {"deep inside", {2, 0, 0}, {"zone+body"}},
        {"inside, its bounds reaching past the sphere", {9.3f, 0, 0}, {}},
        {"across the edge", {10.4f, 0, 0}, {}},
        {"just outside", {11, 0, 0}, {"zone-body"}},
        {"back at the centre", {0, 0, 0}, {"zone+body"}},
        {"a corner in", {7.3f, 7.3f, 0}, {}},
        {"gone", {30, 0, 0}, {"zone-body"}},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.what);
        log.clear();
        body->transform().setPosition(st.at);
        s.harness.frames(1, 0.02);
        EXPECT_EQ(log, st.expected);
    }
}

// A pair's shape test is kept while neither collider moves: a change of scale alone, a move of
// only one side, or a move back must each be tested again.
TEST(TriggerTest, KeptAnswersGoWhenEitherSideMovesOrChangesShape) {
    TriggerScene s;
    GameObject& ball = s.ball->gameObject();
    GameObject& zone = s.zone->gameObject();
    s.zone->setStatic(false);
    using Log = std::vector<std::string>;
    EXPECT_EQ(s.step([&] { ball.transform().setPosition({1.3f, 0, 0}); }), (Log{"zone+ball", "ball+zone"}));
    EXPECT_EQ(s.step([] {}), Log{}) << "standing still keeps the contact";
    EXPECT_EQ(s.step([&] { ball.transform().setLocalScale({0.2f, 0.2f, 0.2f}); }),
              (Log{"zone-ball", "ball-zone"}))
        << "a smaller ball at the same place no longer reaches the zone";
    EXPECT_EQ(s.step([&] { ball.transform().setLocalScale({1, 1, 1}); }), (Log{"zone+ball", "ball+zone"}));
    EXPECT_EQ(s.step([&] { zone.transform().setPosition({-3, 0, 0}); }), (Log{"zone-ball", "ball-zone"}))
        << "the zone moving away ends it while the ball stands still";
    EXPECT_EQ(s.step([&] { zone.transform().setPosition({0, 0, 0}); }), (Log{"zone+ball", "ball+zone"}));
    // Parted before the scene goes, so no exit reaches the log as it is torn down.
    EXPECT_EQ(s.step([&] { ball.transform().setPosition({-5, 0, 0}); }), (Log{"zone-ball", "ball-zone"}));
}

// Layer changes while neither side moves: the static zone's own layer, and the layer matrix alone.
TEST(TriggerTest, LayerChangesReachPairsWhoseSidesStandStill) {
    TriggerScene s;
    GameObject& zone = s.zone->gameObject();
    s.world->layers().ignoreCollision(0, 9);
    using Log = std::vector<std::string>;
    const struct {
        const char* what;
        std::function<void()> action;
        Log expected;
    } steps[] = {
        {"the ball comes in", [&] { s.ball->transform().setPosition({0, 0, 0}); }, {"zone+ball", "ball+zone"}},
        {"the zone takes a layer the ball's ignores", [&] { zone.setLayer(9); }, {"zone-ball", "ball-zone"}},
        {"the layers collide again", [&] { s.world->layers().ignoreCollision(0, 9, false); },
         {"zone+ball", "ball+zone"}},
        {"and stop again", [&] { s.world->layers().ignoreCollision(0, 9); }, {"zone-ball", "ball-zone"}},
        {"the zone back on the ball's layer", [&] { zone.setLayer(0); }, {"zone+ball", "ball+zone"}},
        {"the ball leaves", [&] { s.ball->transform().setPosition({-5, 0, 0}); }, {"zone-ball", "ball-zone"}},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.what);
        EXPECT_EQ(s.step(st.action), st.expected);
    }
}

// A moving zone finds still scenery, and a zone switched on over a body finds it at once.
TEST(TriggerTest, AZoneFindsStillBodiesWhenItMovesOrComesOn) {
    PhysicsScene s;
    std::vector<std::string> log;
    for (int i = 0; i < 50; ++i)
        s.box("rock", {float(i % 10) * 3 - 15, 0, float(i / 10) * 3 + 20}, {1, 1, 1});
    s.box("body", {0, 0, 0}, {1, 1, 1});
    auto* zone = s.place<SphereCollider>("zone", {-10, 0, 0});
    zone->setRadius(2);
    zone->setTrigger(true);
    zone->gameObject().addComponent<Recorder>(&log);
    using Log = std::vector<std::string>;
    const struct {
        const char* what;
        std::function<void()> action;
        Log expected;
    } steps[] = {
        {"apart", [] {}, {}},
        {"the zone moves onto the body", [&] { zone->transform().setPosition({1, 0, 0}); }, {"zone+body"}},
        {"the zone switched off", [&] { zone->setEnabled(false); }, {}},
        {"and on again", [&] { zone->setEnabled(true); }, {"zone+body"}},
        {"the zone among the rocks, which meet it but not its layer", [&] {
             s.world->layers().ignoreCollision(0, 3);
             zone->gameObject().setLayer(3);
             zone->transform().setPosition({-15, 0, 20});
         }, {"zone-body"}},
    };
    for (const auto& st : steps) {
        SCOPED_TRACE(st.what);
        log.clear();
        st.action();
        s.harness.frames(1, 0.02);
        EXPECT_EQ(log, st.expected);
    }
    EXPECT_EQ(s.world->triggerContactCount(), 0u);
}
