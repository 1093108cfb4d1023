#include "PhysicsScene.h"

#include "engine/physics/SphereCollider.h"
#include "engine/physics/TriggerListener.h"

#include <glm/gtx/quaternion.hpp>
#include <gtest/gtest.h>

#include <cmath>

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

// A wide zone and a body whose corner points at it: heard with the corner a little in, not with
// it a little or a metre out, whichever way the box is turned.
TEST(TriggerTest, AWideZoneHearsABoxCornerOnlyInsideIt) {
    PhysicsScene s;
    std::vector<std::string> log;
    auto* zone = s.place<SphereCollider>("zone", {0, 0, 0});
    zone->setRadius(10);
    zone->setTrigger(true);
    zone->gameObject().addComponent<Recorder>(&log);
    BoxCollider* body = s.box("body", {-30, 0, 0}, {1, 1, 1}, false);
    const float diagonal = std::sqrt(0.75f); // centre to corner of the unit box
    const glm::vec3 out = glm::normalize(glm::vec3(1, 1, 1));
    // Square to the axes, the corner nearest the zone lies on the line to its centre; so it does
    // with the box turned a sixth of a turn about that line.
    const glm::quat twisted = glm::angleAxis(glm::radians(60.0f), out);
    using Log = std::vector<std::string>;
    const struct {
        const char* what;
        float cornerAt; // distance of the nearest corner from the zone's centre
        Log expected;
    } steps[] = {
        {"the corner 0.2 m in", 9.8f, {"zone+body"}},
        {"the corner 0.3 m out", 10.3f, {"zone-body"}},
        {"the corner 1.3 m out", 11.3f, {}},
        {"the corner 0.1 m in again", 9.9f, {"zone+body"}},
        {"gone", 30, {"zone-body"}},
    };
    for (const glm::quat turn : {glm::quat(1, 0, 0, 0), twisted}) {
        for (const auto& st : steps) {
            SCOPED_TRACE(st.what);
            log.clear();
            body->transform().setRotation(turn);
            body->transform().setPosition(out * (st.cornerAt + diagonal));
            s.harness.frames(1, 0.02);
            EXPECT_EQ(log, st.expected);
        }
    }
}

// A body walking through a zone in steps much shorter than its own size is heard at the step its
// shape comes in and at the step it leaves, not some steps late.
TEST(TriggerTest, ABodyWalkingInShortStepsIsHeardAtTheStepItCrosses) {
    PhysicsScene s;
    std::vector<std::string> log;
    auto* zone = s.place<SphereCollider>("zone", {0, 0, 0});
    zone->setRadius(1);
    zone->setTrigger(true);
    zone->gameObject().addComponent<Recorder>(&log);
    BoxCollider* body = s.box("body", {1.535f, 0, 0}, {0.2f, 0.2f, 0.2f}, false);
    int entered = -1, left = -1;
    for (int k = 0; k <= 70; ++k) {
        log.clear();
        body->transform().setPosition({1.535f - 0.05f * float(k), 0, 0});
        s.harness.frames(1, 0.02);
        if (log == std::vector<std::string>{"zone+body"}) entered = k;
        if (log == std::vector<std::string>{"zone-body"}) left = k;
    }
    // Shapes count as touching within 2 cm.
    EXPECT_EQ(entered, 9) << "its near face 1.5 cm into the zone at x = 1.085";
    EXPECT_EQ(left, 54) << "its far face 6.5 cm out at x = -1.165 (1.5 cm out the step before)";
}
