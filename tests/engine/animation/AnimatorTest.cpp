/*
 * Runs an Animator on a small JSON controller and checks its events, transitions, parameters, root
 * motion and the errors for bad controllers. AnimScene parses kController and puts the Animator
 * and a Listener on one object; the Listener records what the Animator reports into the scene's
 * list. Most tests call step() to choose the exact time that passes, while those concerned with
 * the engine clock or the time scale run whole frames through the harness.
 */
#include "engine/animation/Animator.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace engine;

namespace {

// A one-second run cycle with two footfalls, an attack on a trigger, and a blended walk.
const char* kController = R"({
  "parameters": [
    {"name": "Forward", "type": "float"},
    {"name": "OnGround", "type": "bool", "default": true},
    {"name": "WeaponType", "type": "int"},
    {"name": "Attack", "type": "trigger"},
    {"name": "stateSpeed", "type": "float", "default": 1}
  ],
  "layers": [
    {"name": "Base", "default": "Idle", "states": [
      {"name": "Idle", "clip": {"name": "idle", "length": 2}, "transitions": [
        {"to": "Run", "duration": 0.25, "conditions": [{"parameter": "Forward", "mode": "greater", "threshold": 0.5}]}
      ]},
      {"name": "Run", "tag": "Move", "clip": {"name": "run", "length": 1, "rootVelocity": [0, 0, 4]},
       "events": [{"time": 0.75, "function": "FootR", "int": 2}, {"time": 0.25, "function": "FootL", "int": 1}],
       "transitions": [
        {"to": "Idle", "duration": 0.1, "fixedDuration": true,
         "conditions": [{"parameter": "Forward", "mode": "less", "threshold": 0.5}]}
      ]},
      {"name": "Fall", "clip": {"name": "fall", "length": 1}, "transitions": [
        {"to": "Idle", "conditions": [{"parameter": "OnGround", "mode": "if"}]}
      ]},
      {"name": "Walk", "blendParameter": "Forward", "clips": [
        {"name": "slow", "length": 2, "threshold": 0, "rootVelocity": [0, 0, 1]},
        {"name": "fast", "length": 1, "threshold": 1, "rootVelocity": [0, 0, 3]}
      ]}
    ], "anyState": [
      {"to": "Fall", "conditions": [{"parameter": "OnGround", "mode": "ifNot"}]}
    ]},
    {"name": "Upper", "weight": 0, "default": "Empty", "states": [
      {"name": "Empty", "transitions": [
        {"to": "Attack", "conditions": [{"parameter": "Attack", "mode": "if"},
                                        {"parameter": "WeaponType", "mode": "equals", "threshold": 2}]}
      ]},
      {"name": "Attack", "speedParameter": "stateSpeed", "loop": false, "clip": {"name": "swing", "length": 0.5},
       "events": [{"time": 0, "function": "OnAttackStart"}, {"time": 0.6, "function": "Hit", "string": "axe"}],
       "transitions": [{"to": "Empty", "hasExitTime": true, "exitTime": 1, "duration": 0}]}
    ]}
  ]
})";

// One received event. The time comes from the engine clock, so it is compared only where the
// harness runs the frames.
struct Heard {
    std::string function;
    double at;
    int intParameter;
    std::string stringParameter;
};

// Writes into a vector owned by the test, so the records stay readable after the component is
// destroyed. The move count grows by one for each animator step, whether or not an event fired.
struct Listener : Component, AnimationEventReceiver {
    std::vector<Heard>* heard;
    int moves = 0;
    explicit Listener(std::vector<Heard>* heard) : heard(heard) {}
    void OnAnimationEvent(const AnimationEvent& e) override {
        heard->push_back({e.functionName(), engine().time().time(), e.intParameter(), e.stringParameter()});
    }
    void OnAnimatorMove() override { ++moves; }
};

// The listener keeps the address of heard, so a scene has to stay where it was built.
struct AnimScene {
    engine::testing::Harness harness;
    std::vector<Heard> heard;
    Animator* animator;
    Listener* listener;
    AnimScene() {
        std::string error;
        // A controller that does not parse gives null and fills error, which then appears in the
        // failure text.
        auto controller = AnimatorController::parse(kController, error);
        EXPECT_TRUE(controller) << error;
        GameObject* o = harness->createObject("model");
        animator = o->addComponent<Animator>();
        animator->setController(controller);
        listener = o->addComponent<Listener>(&heard);
    }
    int count(const std::string& function) const {
        return int(std::count_if(heard.begin(), heard.end(),
                                 [&](const Heard& h) { return h.function == function; }));
    }
};

TEST(AnimatorTest, EventsFireOncePerLoopAtTheirTimes) {
    // Whatever the step size, three seconds of running give three of each footfall.
    for (float dt : {1.0f / 60, 0.02f, 0.3f, 1.5f}) {
        SCOPED_TRACE(dt);
        AnimScene s;
        s.animator->setFloat("Forward", 1);
        ASSERT_TRUE(s.animator->play("Run"));
        float played = 0;
        // The margin keeps rounding in the summed float from adding a step beyond three seconds.
        while (played < 3.0f - 1e-4f) {
            // A step may span several events and a loop end. With 1.5 s the first step covers
            // 0.25, 0.75 and 1.25 and the second covers 1.75, 2.25 and 2.75, which still makes
            // three of each.
            s.animator->step(dt);
            played += dt;
        }
        EXPECT_EQ(s.count("FootL"), 3);
        EXPECT_EQ(s.count("FootR"), 3);
        // The controller lists FootR before FootL, so hearing the left foot first also shows that
        // events fire by time and not in file order.
        if (dt < 0.25f) { // fine steps keep the footfalls alternating, left first
            for (std::size_t i = 0; i < s.heard.size(); ++i)
                EXPECT_EQ(s.heard[i].function, i % 2 ? "FootR" : "FootL");
        }
    }
    // Through the frame loop, each event arrives in the frame its time falls in.
    AnimScene s;
    s.animator->setFloat("Forward", 1);
    s.animator->play("Run");
    s.harness.frames(180, 1.0 / 60);
    ASSERT_EQ(s.heard.size(), 6u);
    // Run lasts one second with footfalls at 0.25 and 0.75, so three loops put them at these
    // times.
    const double expected[] = {0.25, 0.75, 1.25, 1.75, 2.25, 2.75};
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_GE(s.heard[i].at, expected[i] - 1e-6);
        // An event is heard in the first frame that reaches its time, so it is less than one frame
        // late: the one at 0.25 is heard before about 0.267.
        EXPECT_LT(s.heard[i].at, expected[i] + 1.0 / 60 + 1e-6);
        EXPECT_EQ(s.heard[i].intParameter, i % 2 ? 2 : 1);
    }
    // One move call per frame, including the many frames without an event.
    EXPECT_EQ(s.listener->moves, 180);
}

// The animator tells the receivers as the object's component list stands: ones added or removed
// between steps, and one a receiver adds while being told (it is told in the same step).
TEST(AnimatorTest, ReceiversFollowTheObjectsComponentList) {
    AnimScene s;
    GameObject& o = s.animator->gameObject();
    s.animator->step(0.1f);
    EXPECT_EQ(s.listener->moves, 1);
    // Listeners added later write to their own list and leave the scene's records alone.
    std::vector<Heard> heard;
    auto* late = o.addComponent<Listener>(&heard);
    s.animator->step(0.1f);
    EXPECT_EQ(s.listener->moves, 2);
    // Added after the first step, so only the second one was told to it.
    EXPECT_EQ(late->moves, 1);
    // Grows the component list from inside the callback, while the animator is still telling the
    // receivers. The check on added limits this to one new listener, however many steps follow.
    struct Adder : Component, AnimationEventReceiver {
        std::vector<Heard>* heard = nullptr;
        Listener* added = nullptr;
        void OnAnimatorMove() override {
            if (!added) added = gameObject().addComponent<Listener>(heard);
        }
    };
    auto* adder = o.addComponent<Adder>();
    // Must be set before the next step, because the callback passes this pointer on to the
    // listener it creates.
    adder->heard = &heard;
    s.animator->step(0.1f);
    ASSERT_NE(adder->added, nullptr);
    EXPECT_EQ(adder->added->moves, 1);
    s.harness->destroyImmediate(s.listener);
    s.animator->step(0.1f);
    // The late listener heard steps two, three and four. The one created by Adder heard the third,
    // during which it was added, and the fourth. Removing the first listener must not make either
    // miss a step.
    EXPECT_EQ(late->moves, 3);
    EXPECT_EQ(adder->added->moves, 2);
}

TEST(AnimatorTest, ANonLoopingStateFiresItsEventsOnceIncludingTheOneAtItsStart) {
    AnimScene s;
    // The transition into Attack needs both the trigger and weapon type 2, so setting the trigger
    // alone would leave the layer in Empty.
    s.animator->setInteger("WeaponType", 2);
    s.animator->setTrigger("Attack");
    s.animator->step(0.01f);
    ASSERT_TRUE(s.animator->currentStateInfo(1).isName("Attack"));
    EXPECT_FALSE(s.animator->getBool("Attack")) << "a trigger is used up by its transition";
    s.animator->setFloat("stateSpeed", 2); // the swing now takes 0.25 s
    // Ten steps make 0.5 s, twice the length of the shortened swing, so an event that fired again
    // would be counted.
    for (int i = 0; i < 10; ++i)
        s.animator->step(0.05f);
    // The Upper layer has weight 0 throughout this test, and its events are delivered all the
    // same.
    EXPECT_EQ(s.count("OnAttackStart"), 1);
    // Event times are fractions of the state: 0.6 of a 0.5 s swing is 0.3 s, or 0.15 s at double
    // speed.
    ASSERT_EQ(s.count("Hit"), 1);
    EXPECT_EQ(s.heard.back().stringParameter, "axe");
    EXPECT_TRUE(s.animator->currentStateInfo(1).isName("Empty")) << "left at its exit time";
    // Without the matching weapon the trigger waits, unused.
    s.animator->setInteger("WeaponType", 1);
    s.animator->setTrigger("Attack");
    s.animator->step(0.1f);
    EXPECT_TRUE(s.animator->currentStateInfo(1).isName("Empty"));
    // A trigger whose transition is held back by another condition stays set, so it could still
    // fire once the weapon matches.
    EXPECT_TRUE(s.animator->getBool("Attack"));
}

TEST(AnimatorTest, TransitionsCrossFadeOnTheirConditions) {
    AnimScene s;
    Animator& a = *s.animator;
    EXPECT_TRUE(a.currentStateInfo(0).isName("Idle"));
    a.setFloat("Forward", 1);
    // This step only starts the fade. Its 0.1 s does not count toward the fade or toward Run's own
    // time, as the sums below show.
    a.step(0.1f);
    ASSERT_TRUE(a.isInTransition(0));
    EXPECT_TRUE(a.nextStateInfo(0).isName("Run"));
    EXPECT_TRUE(a.nextStateInfo(0).isTag("Move"));
    EXPECT_FLOAT_EQ(a.nextStateInfo(0).firstClipLength(), 1);
    // The fade lasts a quarter of Idle's two seconds.
    a.step(0.4f);
    EXPECT_TRUE(a.isInTransition(0));
    // 0.4 + 0.11 = 0.51 s, just past the 0.5 s fade. Run has been playing since the fade began, so
    // its one-second clip stands at 0.51.
    a.step(0.11f);
    EXPECT_FALSE(a.isInTransition(0));
    EXPECT_TRUE(a.currentStateInfo(0).isName("Run"));
    EXPECT_NEAR(a.currentStateInfo(0).normalizedTime, 0.51f, 1e-4f);
    // Outside a transition there is no next state, and its name reads as empty.
    EXPECT_EQ(a.nextStateInfo(0).name(), "");
    // The any-state transition wins from every state.
    a.setBool("OnGround", false);
    a.step(0.01f);
    EXPECT_TRUE(a.currentStateInfo(0).isName("Fall")) << "zero-length fade switches at once";
    // OnGround is still false, so the any-state condition holds again while Fall is already the
    // current state.
    a.step(0.01f);
    EXPECT_TRUE(a.currentStateInfo(0).isName("Fall")) << "no transition to itself";
    a.setBool("OnGround", true);
    // Forward is still 1, but a step takes one transition here: Fall goes to Idle, and Idle is
    // still current when the step ends.
    a.step(0.01f);
    EXPECT_TRUE(a.currentStateInfo(0).isName("Idle"));
    // Playing by name, at a normalised time, and a cross-fade asked for by name.
    EXPECT_TRUE(a.play("Run", 0, 0.5f));
    EXPECT_FLOAT_EQ(a.currentStateInfo(0).normalizedTime, 0.5f);
    a.setFloat("Forward", 1);
    EXPECT_TRUE(a.crossFade("Idle", 0.2f, 0, 0, true));
    EXPECT_TRUE(a.nextStateInfo(0).isName("Idle"));
    // An unknown state or a layer that does not exist is answered with false.
    EXPECT_FALSE(a.play("Nowhere"));
    EXPECT_FALSE(a.play("Run", 5));
    EXPECT_EQ(a.layerIndex("Upper"), 1);
    EXPECT_EQ(a.layerWeight(1), 0);
    a.setLayerWeight(1, 0.5f);
    EXPECT_EQ(a.layerWeight(1), 0.5f);
}

TEST(AnimatorTest, ParametersDampAndRefuseUnknownNamesOrKinds) {
    AnimScene s;
    Animator& a = *s.animator;
    // Damped toward 1 over 0.1 s at 60 frames a second: rises without overshoot, close after 0.5 s.
    float previous = 0;
    for (int i = 0; i < 30; ++i) {
        // The last two arguments are the damping time and the time passed in this call, so the
        // value moves only part of the way each time.
        a.setFloat("Forward", 1, 0.1f, 1.0f / 60);
        float v = a.getFloat("Forward");
        EXPECT_GE(v, previous);
        EXPECT_LE(v, 1.0f);
        previous = v;
    }
    EXPECT_NEAR(previous, 1, 0.01f);
    EXPECT_FALSE(a.setFloat("Missing", 1));
    // Setting a parameter through the wrong kind is refused just like an unknown name, and so is a
    // value that is not a number.
    EXPECT_FALSE(a.setBool("Forward", true));
    EXPECT_FALSE(a.setInteger("OnGround", 1));
    EXPECT_FALSE(a.setTrigger("OnGround"));
    EXPECT_FALSE(a.setFloat("Forward", NAN));
    // Still its default, so the refused calls on OnGround changed nothing.
    EXPECT_TRUE(a.getBool("OnGround"));
    EXPECT_EQ(a.getInteger("Missing"), 0);
}

TEST(AnimatorTest, RootMotionAndUpdateModes) {
    AnimScene s;
    Animator& a = *s.animator;
    GameObject& o = a.gameObject();
    o.transform().setEulerAngles({0, 90, 0}); // facing +x
    // Keeps Run from meeting its own condition for going back to Idle, which applies below 0.5.
    a.setFloat("Forward", 1);
    a.play("Run");
    // Run moves 4 units a second along its own z, so half a second gives 2 units, turned onto the
    // world's x by the rotation.
    a.step(0.5f);
    EXPECT_NEAR(a.deltaPosition().x, 2, 1e-4f);
    EXPECT_NEAR(o.transform().position().x, 2, 1e-4f);
    a.applyRootMotion = false;
    // The position stays at the 2 units of the first step, although this step reports another 2.
    a.step(0.5f);
    EXPECT_NEAR(a.deltaPosition().x, 2, 1e-4f);
    EXPECT_NEAR(o.transform().position().x, 2, 1e-4f) << "reported, not applied";
    // A blended state takes length and root speed between its clips.
    a.setFloat("Forward", 0.5f);
    a.play("Walk");
    a.step(0.5f);
    EXPECT_FLOAT_EQ(a.currentStateInfo(0).length, 1.5f);
    EXPECT_NEAR(a.deltaPosition().x, 1, 1e-4f);
    // With the game paused only an unscaled animator runs.
    a.setFloat("Forward", 1);
    a.play("Run");
    s.harness->time().setTimeScale(0);
    // The frames still run, but at time scale 0 no scaled time passes, so Run stays at its start.
    s.harness.frames(10, 0.1);
    EXPECT_FLOAT_EQ(a.currentStateInfo(0).normalizedTime, 0);
    a.updateMode = AnimatorUpdateMode::UnscaledTime;
    s.harness.frames(10, 0.1);
    // Ten frames of 0.1 s are one full loop. The normalised time keeps counting past 1 and does
    // not wrap, so the next half second at double speed takes it to 2.
    EXPECT_NEAR(a.currentStateInfo(0).normalizedTime, 1, 1e-4f);
    a.speed = 2;
    s.harness.frames(5, 0.1);
    EXPECT_NEAR(a.currentStateInfo(0).normalizedTime, 2, 1e-4f);
}

TEST(AnimatorTest, BrokenControllersAreRefusedWithTheirPlace) {
    struct Case {
        const char* json;
        const char* message;
    };
    // Each message is only a fragment to look for in the error. The transition to B has an exit
    // time so that its unknown target is the one thing wrong with it, while the last case has
    // neither condition nor exit time and would have nothing to start it.
    const Case cases[] = {
        {"{", "not valid JSON"},
        {R"({"layers": []})", "non-empty"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "B", "hasExitTime": true}]}]}]})",
         "unknown state \"B\""},
        {R"({"parameters": [{"name": "x", "type": "float"}], "layers": [{"states": [{"name": "A",
            "transitions": [{"to": "A", "conditions": [{"parameter": "x", "mode": "if"}]}]}]}]})",
         "does not fit"},
        {R"({"parameters": [{"name": "x", "type": "colour"}], "layers": [{"states": [{"name": "A"}]}]})",
         "unknown parameter type"},
        {R"({"layers": [{"states": [{"name": "A", "clip": {"length": -1}}]}]})", "out of range"},
        {R"({"layers": [{"states": [{"name": "A", "events": [{"time": 2, "function": "f"}]}]}]})",
         "out of range"},
        {R"({"layers": [{"states": [{"name": "A"}, {"name": "A"}]}]})", "repeated"},
        {R"({"layers": [{"default": "Z", "states": [{"name": "A"}]}]})", "unknown default state"},
        {R"({"layers": [{"states": [{"name": "A", "transitions": [{"to": "A"}]}]}]})", "needs an exit time"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        std::string error;
        EXPECT_FALSE(AnimatorController::parse(c.json, error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    // Loading through the assets: a missing controller is an error line and keeps the old one.
    AnimScene s;
    LogCapture log;
    EXPECT_FALSE(s.animator->loadController("animators/none"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "animators/none"));
    EXPECT_TRUE(s.animator->controller());
    // Gives the assets this text under a name, so no file is needed.
    s.harness->assets().provideText("animators/tiny", R"({"layers": [{"states": [{"name": "Only"}]}]})");
    EXPECT_TRUE(s.animator->loadController("animators/tiny"));
    // This controller names no default state, so the layer starts in its first one.
    EXPECT_TRUE(s.animator->currentStateInfo(0).isName("Only"));
}

} // namespace
