/*
 * Runs the debug overlays in a headless engine and compares the labels they draw, and the numbers
 * behind them, with values worked out by hand. The Overlays helper sets the build flag and screen
 * size, adds the input and overlay systems, and finds labels by their text. Tests add a component,
 * step frames of a chosen length and then read the result. Frame lengths are passed in, so the
 * rates do not depend on the machine.
 */
#include "core/BuildSettings.h"
#include "core/DebugSpeedometer.h"
#include "core/DrawOnGUI.h"
#include "core/FPSDisplay.h"
#include "core/MSystemFPSDisplay.h"
#include "core/TestObjectSwitcherOnebyOne.h"
#include "core/WhoTouchMeDebug.h"

#include "engine/debug/DebugOverlay.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "engine/window/Screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A headless engine with the debug layer and input, on a 1920 x 1080 screen.
struct Overlays {
    engine::testing::Harness h;
    // Both pointers are borrowed: the engine owns the systems and they die with the harness.
    engine::DebugOverlay* overlay = nullptr;
    engine::Input* input = nullptr;
    // The flag and the screen size are set before a component exists, so an overlay starts with
    // the right values.
    explicit Overlays(bool debugBuild = true) {
        BuildSettings::isDebug = debugBuild;
        engine::Screen::setSize({1920, 1080});
        auto i = std::make_unique<engine::Input>();
        // The raw pointer has to be taken before the move, which leaves the unique_ptr empty.
        input = i.get();
        h->addSystem(std::move(i));
        auto o = std::make_unique<engine::DebugOverlay>();
        overlay = o.get();
        h->addSystem(std::move(o));
    }
    // Puts back the static flag and screen size for the next test. This body runs before the
    // harness member is destroyed.
    ~Overlays() {
        BuildSettings::isDebug = false;
        engine::Screen::setSize({1280, 720});
    }
    template <class T> T* add(const std::string& name) { return h->createObject(name)->addComponent<T>(); }
    /// The label this frame with that text, or none.
    const engine::DebugLabel* label(const std::string& text) const {
        for (const auto& l : overlay->labels())
            if (l.text == text) return &l;
        return nullptr;
    }
    // A tap takes two frames, one for the press and one for the release, so each state is seen by
    // a frame of its own.
    void tap() {
        input->next().mouse(engine::MouseButton::Left).press();
        h.step();
        input->next().mouse(engine::MouseButton::Left).release();
        h.step();
    }
};

} // namespace

TEST(FPSDisplay, theLabelFollowsTheBuildOnA1080PixelScreen) {
    struct Case {
        bool debug;
        int fontSize;
        glm::vec4 colour;
        const char* text;
    } cases[] = {{false, 27, {0.8f, 0.8f, 0.8f, 0.2f}, "v 460. 30 fps"},
                 {true, 36, {0, 0, 1, 1}, "0 fps True"}};
    for (const Case& k : cases) {
        Overlays o(k.debug);
        auto* fps = o.add<FPSDisplay>("fps");
        EXPECT_EQ(FPSDisplay::Instance, fps);
        fps->smoothing = 1; // keep the first readings as they start
        o.h.step(0);        // a frame of no time measures nothing
        const engine::DebugLabel* l = o.label(k.text);
        ASSERT_NE(l, nullptr) << k.text << ", drawn: "
                              << (o.overlay->labels().empty() ? "" : o.overlay->labels()[0].text);
        EXPECT_EQ(l->style.fontSize, k.fontSize);
        EXPECT_EQ(l->style.colour, k.colour);
        EXPECT_EQ(l->style.alignment, engine::TextAnchor::LowerLeft);
        EXPECT_EQ(l->rect, glm::vec4(2, 0, 1920, 1080));
    }
}

TEST(FPSDisplay, measuresSmoothedRatesAndTheFramesOfEachFullSecond) {
    Overlays o;
    auto* fps = o.add<FPSDisplay>("fps");
    // Four frames of 0.25 s make exactly 1.0 s, which is not enough. The fifth brings 1.25 s, so
    // the count of 5 is published and the counter and its time start again from zero.
    o.h.frames(4, 0.25);
    EXPECT_DOUBLE_EQ(fps->measurement2, 30) << "a second has not passed yet (1.0 is not more than 1)";
    EXPECT_EQ(fps->frames, 4);
    o.h.step(0.25);
    EXPECT_DOUBLE_EQ(fps->measurement2, 5);
    EXPECT_EQ(fps->frames, 0);
    EXPECT_FLOAT_EQ(fps->time, 0);

    // Each frame moves the rate 1 % of the way to the frame's own rate, 4 per second here.
    double expected = 30;
    // The first step gives 30 x 0.99 + 4 x 0.01 = 29.74.
    for (int i = 0; i < 5; ++i)
        expected = expected * 0.99 + 4 * 0.01;
    EXPECT_NEAR(fps->GetFPS(), expected, 1e-5);
    float dt = 0;
    // The frame time moves a tenth of the way each frame: 0.025 after the first, 0.0475 after the
    // second.
    for (int i = 0; i < 5; ++i)
        dt += (0.25f - dt) * 0.1f;
    EXPECT_NEAR(fps->deltaTime, dt, 1e-6);

    const double before = fps->GetFPS();
    o.h->time().setTimeScale(0); // paused: real time still runs
    o.h.step(0.25);
    EXPECT_LT(fps->GetFPS(), before);
    // A rate is one divided by the frame time, so zero would give infinity if it were not skipped.
    fps->Measure(0);
    EXPECT_TRUE(std::isfinite(fps->GetFPS())) << "a frame of no time is skipped";

    o.h->destroyImmediate(&fps->gameObject());
    EXPECT_EQ(FPSDisplay::Instance, nullptr);
    o.h.step();
    EXPECT_TRUE(o.overlay->labels().empty()) << "a gone overlay draws nothing";
}

TEST(DrawOnGUI, theBaseSizesItsLabelToTheScreenAndTheRateOverlayDrawsWholeFrames) {
    Overlays o;
    auto* rate = o.add<MSystem::DrawGUI::FPSDisplay>("rate");
    rate->Position = {10, 20};
    o.h.step(0);
    const engine::DebugLabel* l = o.label("0");
    ASSERT_NE(l, nullptr) << "no frame time yet: no rate";
    // The label starts at Position, spans the screen width and is a tenth of its height: 1080 / 10
    // = 108.
    EXPECT_EQ(l->rect, glm::vec4(10, 20, 1920, 108));
    EXPECT_EQ(l->style.fontSize, 108);
    EXPECT_EQ(l->style.colour, glm::vec4(1, 1, 0.5f, 1));

    // The frame time is smoothed, so it needs many frames to settle at 0.02 s, which is 50 frames
    // per second.
    o.h.frames(200, 0.02);
    EXPECT_NE(o.label("50"), nullptr);
    o.h->time().setTimeScale(0);
    const float held = rate->deltaTime;
    o.h.frames(3, 0.5);
    EXPECT_FLOAT_EQ(rate->deltaTime, held) << "a paused frame has no step";
    rate->gameObject().setActive(false);
    o.h.step();
    EXPECT_TRUE(o.overlay->labels().empty());
}

TEST(DebugSpeedometer, showsZerosStandingStillAndTheSpeedsOfAMovingObject) {
    Overlays o;
    auto* meter = o.add<DebugSpeedometer>("meter");
    // The move comes before the first frame. Otherwise the jump from the origin would count as
    // speed.
    meter->transform().setPosition({100, 5, 100}); // it measures from where it starts
    o.h.frames(5, 0.1);
    EXPECT_EQ(meter->Text(), "0\n0\n0");
    ASSERT_NE(o.label("0\n0\n0"), nullptr);
    EXPECT_EQ(o.label("0\n0\n0")->style.fontSize, 36);
    EXPECT_EQ(o.label("0\n0\n0")->rect, glm::vec4(2, -100, 1920, 1080));

    for (int i = 0; i < 10; ++i) {
        // Per 0.1 s frame, 0.3 across is 3 per second and 0.4 up is 4. Together they give the
        // square root of 9 + 16, which is 5.
        meter->transform().translate({0.3f, 0.4f, 0}); // 3 across and 4 up per second
        o.h.step(0.1);
    }
    EXPECT_NEAR(meter->speed, 5, 1e-3);
    EXPECT_NEAR(meter->speedY, 4, 1e-3);
    EXPECT_NEAR(meter->speedXZ, 3, 1e-3);
    o.h->time().setTimeScale(0);
    o.h.step(0.1);
    EXPECT_NEAR(meter->speed, 5, 1e-3) << "a paused frame changes nothing";

    // Numbers keep at most two decimals and drop trailing zeros. A tiny negative value rounds to a
    // plain 0 with no minus sign.
    EXPECT_EQ(DebugSpeedometer::Number(1.5f), "1.5");
    EXPECT_EQ(DebugSpeedometer::Number(2), "2");
    EXPECT_EQ(DebugSpeedometer::Number(1.0f / 3), "0.33");
    EXPECT_EQ(DebugSpeedometer::Number(-0.001f), "0");
}

TEST(WhoTouchMeDebug, logsEveryEnableDisableAndDestroyAsAnError) {
    engine::testing::Harness h;
    engine::LogCapture log;
    engine::GameObject* o = h->createObject("watched");
    o->addComponent<WhoTouchMeDebug>();
    o->setActive(false);
    o->setActive(true);
    h->destroyImmediate(o);
    std::vector<std::string> lines;
    for (const auto& l : log.lines())
        if (l.level == engine::LogLevel::Error) lines.push_back(l.text);
    // Adding the component to an active object enables it at once, and destroying an active object
    // disables it first, which explains the first and fourth lines.
    EXPECT_EQ(lines,
              (std::vector<std::string>{"OnEnable", "OnDisable", "OnEnable", "OnDisable", "OnDestroy"}));
}

TEST(TestObjectSwitcherOnebyOne, eachTapSwitchesTheNextObjectAndTheOneBeforeItTheOtherWay) {
    Overlays o;
    auto* switcher = o.add<TestObjectSwitcherOnebyOne>("switcher");
    std::vector<engine::GameObject*> objects;
    for (const char* name : {"zero", "one", "two"}) {
        objects.push_back(o.h->createObject(name));
        switcher->ObjectList.push_back(objects.back());
    }
    auto states = [&] {
        std::string s;
        for (auto* x : objects)
            s += x->activeSelf() ? '1' : '0';
        return s;
    };
    o.h.step();
    ASSERT_NE(o.label(""), nullptr) << "nothing switched yet";
    EXPECT_EQ(o.label("")->style.fontSize, 49) << "(1080 / 7) x 32 / 100";
    // The top edge is 1080 / 7 = 154 in whole numbers, and the height is 154 x 32 / 100 = 49.
    EXPECT_EQ(o.label("")->rect, glm::vec4(0, 154, 1920, 49));

    // All three objects start active. Tap 1 turns zero off; tap 2 turns one off and zero back on;
    // tap 3 does the same for two and one. Tap 4 only returns the index to 0. Tap 5 turns zero off
    // again and leaves two as it was, since nothing comes before index 0.
    const std::vector<std::pair<std::string, std::string>> taps = {
        {"011", "zero"}, {"101", "one"}, {"110", "two"}, {"110", "two"} /* wraps only */, {"010", "zero"}};
    for (const auto& [expected, shown] : taps) {
        o.tap();
        EXPECT_EQ(states(), expected);
        EXPECT_NE(o.label(shown), nullptr) << shown;
    }
    EXPECT_EQ(switcher->index, 1);
}
