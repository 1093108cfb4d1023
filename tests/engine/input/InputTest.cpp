/*
 * Feeds made-up device state into Input and reads it back as game code would. Events are written
 * to the state from next(), and advance() turns them into the frame that the getters report, so
 * the tests write, advance and then look. Most of them are tables whose rows run in order on one
 * Input, with held keys and fingers carrying over from row to row. VirtualJoystick is tested the
 * same way: it writes named virtual axes, which are read through Input.
 */
#include "engine/input/Input.h"
#include "engine/input/VirtualJoystick.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(Input, keyEdgesLastOneFrameAndAPressInsideAFrameStillCounts) {
    Input in;
    struct Step {
        const char* what;
        bool press, release;
        bool held, down, up;
    } steps[] = {
        {"pressed", true, false, true, true, false},
        {"still held", false, false, true, false, false},
        {"released", false, true, false, false, true},
        {"idle", false, false, false, false, false},
        {"tapped between frames", true, true, true, true, false},
        {"tap ends", false, false, false, false, true},
    };
    for (const Step& s : steps) {
        // In the tap row both calls happen before one advance(). The key then counts as held and
        // down for that frame, and its release shows a frame later, so a quick tap is not lost.
        if (s.press) in.next().key(Key::Space).press();
        if (s.release) in.next().key(Key::Space).release();
        in.advance();
        EXPECT_EQ(in.getKey(Key::Space), s.held) << s.what;
        EXPECT_EQ(in.getKeyDown(Key::Space), s.down) << s.what;
        EXPECT_EQ(in.getKeyUp(Key::Space), s.up) << s.what;
        // "Jump" has Space among its keys without any setup here, so the button must show the same
        // edge as the key.
        EXPECT_EQ(in.getButtonDown("Jump"), s.down) << s.what;
    }
}

TEST(Input, fingersGoThroughTheirPhasesAndTheMouseIsOneFingerWhenNoneIsDown) {
    Input in;
    // The steps keep writing through this reference across advance() calls, so the test relies on
    // next() referring to the same object throughout.
    InputState& s = in.next();
    struct Step {
        const char* what;
        std::function<void()> act;
        // The exact touches expected in that frame, in order. A finger that has ended must be gone
        // a frame later, as the last row checks.
        std::vector<std::pair<int, TouchPhase>> touches;
    } steps[] = {
        {"mouse down",
         [&] {
             s.mousePosition = {10, 10};
             s.mouse(MouseButton::Left).press();
         },
         {{kMouseFingerId, TouchPhase::Began}}},
        {"mouse drags",
         [&] {
             s.mousePosition = {14, 10};
         },
         {{kMouseFingerId, TouchPhase::Moved}}},
        {"mouse rests", [] {}, {{kMouseFingerId, TouchPhase::Stationary}}},
        {"mouse up", [&] { s.mouse(MouseButton::Left).release(); }, {{kMouseFingerId, TouchPhase::Ended}}},
        {"finger down",
         [&] {
             s.touchDown(7, {100, 50});
         },
         {{7, TouchPhase::Began}}},
        {"mouse held too: real fingers win",
         [&] {
             // The button goes down while finger 7 is on the screen, so no mouse finger appears
             // beside it.
             s.mouse(MouseButton::Left).press();
             s.touchMove(7, {103, 50});
         },
         {{7, TouchPhase::Moved}}},
        {"second finger taps between frames",
         [&] {
             // Down and up arrive before one advance(). As with a key tap, the finger is reported
             // as Began now and as Ended in the next frame.
             s.touchDown(8, {5, 5});
             s.touchUp(8);
         },
         {{7, TouchPhase::Stationary}, {8, TouchPhase::Began}}},
        {"tap ends", [] {}, {{7, TouchPhase::Stationary}, {8, TouchPhase::Ended}}},
        {"first finger up",
         [&] {
             s.touchUp(7);
             // The button is let go in the same frame as the finger. It was not being reported as
             // a finger, so it gets no Ended of its own.
             s.mouse(MouseButton::Left).release();
         },
         {{7, TouchPhase::Ended}}},
        {"nothing", [] {}, {}},
    };
    for (const Step& st : steps) {
        st.act();
        in.advance();
        std::vector<std::pair<int, TouchPhase>> got;
        for (const Touch& t : in.touches())
            got.emplace_back(t.fingerId, t.phase);
        EXPECT_EQ(got, st.touches) << st.what;
    }
}

TEST(Input, fingerDeltaIsTheMoveSinceLastFrame) {
    Input in;
    in.next().touchDown(3, {10, 20});
    in.advance();
    in.next().touchMove(3, {16, 12});
    in.advance();
    ASSERT_EQ(in.touchCount(), 1);
    // (16, 12) - (10, 20) = (6, -8).
    EXPECT_EQ(in.getTouch(0).deltaPosition, glm::vec2(6, -8));
    EXPECT_EQ(in.getTouch(0).position, glm::vec2(16, 12));
}

TEST(Input, namedAxesTakeTheStrongestOfKeysStickAndVirtualAxis) {
    Input in;
    auto swim = in.registerVirtualAxis("Vertical");
    // Registering a taken name hands back the existing axis, so two controls can write to the same
    // one.
    EXPECT_EQ(in.registerVirtualAxis("Vertical"), swim) << "one axis per name";
    struct Case {
        const char* what;
        bool w, s;
        float stick;
        float virtualValue;
        float expected;
    } cases[] = {
        {"nothing", false, false, 0, 0, 0},
        {"key up", true, false, 0, 0, 1},
        {"both keys cancel", true, true, 0, 0, 0},
        {"stick inside the dead zone", false, false, 0.1f, 0, 0},
        {"stick", false, false, -0.6f, 0, -0.6f},
        {"virtual beats a weaker stick", false, false, 0.3f, -0.8f, -0.8f},
        {"key beats a weaker virtual", false, true, 0, 0.5f, -1},
    };
    // The value furthest from zero wins and keeps its sign: stick 0.3 against virtual -0.8 gives
    // -0.8. W and S are combined first, so together they give 0. A stick at 0.1 is ignored, while
    // -0.6 comes through unscaled.
    for (const Case& c : cases) {
        InputState& s = in.next();
        // Key, stick and virtual values last from frame to frame, so each row sets all of them,
        // releasing the keys it does not want.
        c.w ? s.key(Key::W).press() : s.key(Key::W).release();
        c.s ? s.key(Key::S).press() : s.key(Key::S).release();
        s.gamepad.connected = true;
        s.gamepad.axes[std::size_t(GamepadAxis::LeftY)] = c.stick;
        swim->update(c.virtualValue);
        in.advance();
        EXPECT_FLOAT_EQ(in.getAxis("Vertical"), c.expected) << c.what;
    }
    in.unregisterVirtualAxis("Vertical");
    EXPECT_FALSE(in.virtualAxisExists("Vertical"));
    // An unknown name reads as 0 and is not an error.
    EXPECT_EQ(in.getAxis("No Such Axis"), 0);
}

TEST(Input, mouseAxesFollowMotionAndWheel) {
    Input in;
    // The first position has nothing to be compared with and must not count as a move from the
    // origin.
    in.next().mousePosition = {100, 100};
    in.advance();
    EXPECT_EQ(in.getAxis("Mouse X"), 0) << "no jump on the first frame";
    in.next().mousePosition = {130, 90};
    in.next().scroll = {0, 2};
    in.advance();
    // Motion and wheel are scaled by 0.1: 30 pixels right give 3, 10 pixels down give -1 and 2
    // wheel steps give 0.2.
    EXPECT_FLOAT_EQ(in.getAxis("Mouse X"), 3);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse Y"), -1);
    EXPECT_FLOAT_EQ(in.getAxis("Mouse ScrollWheel"), 0.2f);
    in.advance();
    EXPECT_EQ(in.getAxis("Mouse ScrollWheel"), 0) << "wheel steps are per frame";
}

TEST(VirtualJoystick, knobFollowsTheFingerWithinItsRangeAndWritesBothAxes) {
    // Declared outside the block, because the stick removes its axes from this object when it is
    // destroyed at the closing brace.
    Input in;
    {
        VirtualJoystick stick(in, 50);
        stick.setCenter({200, 200});
        struct Case {
            const char* what;
            glm::vec2 finger;
            glm::vec2 axes;
        } cases[] = {
            {"right by half", {225, 200}, {0.5f, 0}},
            {"up and left", {190, 230}, {-0.2f, 0.6f}},
            {"beyond range is clamped", {300, 200}, {1, 0}},
            {"diagonal beyond range", {300, 300}, {0.70710677f, 0.70710677f}},
        };
        stick.pointerDown({200, 200});
        for (const Case& c : cases) {
            stick.drag(c.finger);
            in.advance();
            EXPECT_NEAR(in.getAxis("Horizontal"), c.axes.x, 1e-5) << c.what;
            EXPECT_NEAR(in.getAxis("Vertical"), c.axes.y, 1e-5) << c.what;
        }
        stick.release();
        stick.drag({250, 200});
        in.advance();
        EXPECT_EQ(in.getAxis("Horizontal"), 0) << "a drag after release does nothing";
        stick.useY = false;
        // The finger is 60 above the centre, which would give 1 on the vertical axis if it were
        // not locked. The horizontal offset is 0 anyway.
        stick.pointerDown({200, 260});
        EXPECT_EQ(stick.value(), glm::vec2(0)) << "a locked axis stays 0";
        EXPECT_TRUE(in.virtualAxisExists("Horizontal"));
    }
    EXPECT_FALSE(in.virtualAxisExists("Horizontal")) << "the stick's axes go with it";
}
