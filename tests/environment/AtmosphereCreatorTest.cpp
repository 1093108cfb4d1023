/*
 * Checks the game's time-of-day clock by setting its hour, advancing it and reading back what it
 * drives: night flags, shader globals, the light's colour and direction, and fast-forward
 * callbacks. Time moves in two ways here, through frames stepped by the harness and through direct
 * Advance calls, where Advance(0) re-evaluates the state after a test has written the hour by
 * hand. Settings are written before the first step, because that step starts the component. The
 * last test is separate and covers a camera that is drawn only for a screenshot.
 */
#include "environment/AtmosphereCreator.h"
#include "environment/CameraScreenCapture.h"

#include "engine/objects/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RecordingBackend.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"
#include "engine/window/Screen.h"

#include <gtest/gtest.h>

#include <cmath>

#include <memory>
#include <vector>

namespace {

// Each instance owns its own engine, so clocks from different cases do not mix. The clock pointer
// belongs to the harness and is valid only as long as the object "sun" lives.
struct Sky {
    engine::testing::Harness h;
    AtmosphereCreator* clock = nullptr;
    explicit Sky(float hour) {
        clock = h->createObject("sun")->addComponent<AtmosphereCreator>();
        clock->currentHour = hour;
        // The hour must be set before this step, since the start logic derives its first night
        // state from it; a Sky(2) is expected to be night without any crossing.
        h.step(); // started
    }
    /// Frames of scaled time until the fast-forward ends; the frame count, or -1 when it never does.
    int rewindFrames(float dt, int limit = 100000) {
        // The count is one-based: a fast-forward that ends during the first step returns 1. The
        // limit turns an endless one into -1, which the caller's check for more than 0 rejects,
        // instead of hanging the test run.
        for (int n = 1; n <= limit; ++n) {
            h.step(dt);
            if (!clock->isRewinding()) return n;
        }
        return -1;
    }
};

} // namespace

TEST(AtmosphereCreator, nightAndTheShadowlessHoursFollowTheHour) {
    struct Case {
        float hour;
        int night;
        int shadowLess;
    };
    // The pairs sit on both sides of each boundary. Day runs from 5 to 19 with both ends included,
    // so 4.99 and 19.01 are night. The shadowless spans are 4 to 8 and 16 to 20, also with their
    // ends included: 8 counts and 8.01 does not, 20 counts and 20.01 does not.
    const Case cases[] = {
        {4.99f, 1, 1}, {5, 0, 1},  {8, 0, 1},      {8.01f, 0, 0}, {12, 0, 0},     {15.99f, 0, 0},
        {16, 0, 1},    {19, 0, 1}, {19.01f, 1, 1}, {20, 1, 1},    {20.01f, 1, 0}, {3.99f, 1, 0},
    };
    Sky s(12);
    for (const Case& c : cases) {
        s.clock->currentHour = c.hour;
        // A step of zero leaves the hour where the case put it and still recomputes the flags, so
        // values exactly on a boundary are tested without drift.
        s.clock->Advance(0);
        EXPECT_EQ(s.clock->nightTimeFactor, c.night) << c.hour;
        EXPECT_EQ(s.clock->nightTimeDirection, c.night ? -1 : 1) << c.hour;
        EXPECT_EQ(s.clock->shadowLessHours, c.shadowLess) << c.hour;
    }
    // The loop above reaches night by moving an already running clock. A fresh clock at 2:00 has
    // no crossing behind it, so its start has to set the direction itself.
    Sky atNight(2);
    EXPECT_EQ(atNight.clock->nightTimeDirection, -1) << "a clock that starts at night is night at once";
    EXPECT_EQ(atNight.clock->nightTimeFactor, 1);
}

TEST(AtmosphereCreator, startFeedsTheShadersAndTheSunAndNightTimeFollowsTheClock) {
    engine::testing::Harness h;
    h->addSystem(std::make_unique<engine::Renderer>(std::make_unique<engine::RecordingBackend>()));
    // The harness owns the renderer after the move, so it is looked up again here.
    auto& renderer = *h->system<engine::Renderer>();
    engine::GameObject* sunObject = h->createObject("sun");
    auto* light = sunObject->addComponent<engine::Light>();
    auto* clock = sunObject->addComponent<AtmosphereCreator>();
    clock->currentHour = 22.5f; // a game loaded at night
    clock->oceanHeight = 3;
    clock->qualityLevel = 2;
    h.step();
    // A reference, not a snapshot: the later checks on g see what the clock writes after the hour
    // changes and after it is destroyed.
    const engine::ShaderProperties& g = renderer.globals();
    // The -1 differs from both valid answers, 0 for day and 1 for night, so a global that was
    // never written cannot pass as day further down.
    EXPECT_EQ(g.getFloat("_NightTime", -1), 1) << "night is written at start, not at the next crossing";
    EXPECT_EQ(g.getFloat("_OceanHeight"), 3);
    EXPECT_EQ(g.getFloat("_BottomHeight"), 316.75f);
    EXPECT_EQ(g.getFloat("_SunCoreSize"), 4);
    EXPECT_EQ(g.getFloat("_SkyScale"), 6);
    const glm::vec4 style = g.getVector("_CloudsStyleFactor");
    // The cloud style and speed are checked as ranges rather than exact numbers; only the z
    // component is fixed at 1.
    EXPECT_TRUE(style.x >= 0.55f && style.x <= 1 && style.y >= 0.45f && style.y <= 1 && style.z == 1)
        << style.x;
    const float speed = g.getFloat("_CloudsSpeed");
    EXPECT_TRUE(speed >= 0.01f && speed <= 0.1f);
    EXPECT_EQ(renderer.quality().maximumShaderLod(), 300);
    EXPECT_EQ(light->color, clock->moonColor) << "the moon's colour after 22:00";

    // The gradient between its keys: half-way from the horizon red at 6:00 to noon white at 9:00.
    struct Case {
        float hour;
        glm::vec4 colour;
    };
    // At 7.5 the time is half-way between the keys at 6 and 9, so green and blue are half-way from
    // 0 to 1 while red stays 1. At 18.5 half of the sunset red is left, and at 20.5 half of the
    // night blue has come in.
    const Case cases[] = {{1, {0, 0, 1, 1}},        {5, {0, 0, 0, 1}},  {7.5f, {1, 0.5f, 0.5f, 1}},
                          {12, {1, 1, 1, 1}},       {18, {1, 0, 0, 1}}, {18.5f, {0.5f, 0, 0, 1}},
                          {20.5f, {0, 0, 0.5f, 1}}, {23, {0, 0, 1, 1}}};
    for (const Case& c : cases) {
        clock->currentHour = c.hour;
        clock->Advance(0);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(light->color[i], c.colour[i], 1e-4) << c.hour;
    }
    clock->currentHour = 12;
    clock->Advance(0);
    EXPECT_EQ(g.getFloat("_NightTime", -1), 0);
    // Levels 0 and 1 share the lowest limit. Level 2 gives 300, which is the value the renderer
    // was seen to receive from qualityLevel above.
    for (auto [level, lod] : std::vector<std::pair<int, int>>{{0, 200}, {1, 200}, {2, 300}, {3, 10000}})
        EXPECT_EQ(AtmosphereCreator::ShaderLodFor(level), lod) << level;

    h->destroy(sunObject);
    // Destruction takes effect during this step, so the reset of the ocean height can only be read
    // afterwards.
    h.step();
    EXPECT_EQ(g.getFloat("_OceanHeight"), -1000) << "the ocean is off without a clock";
}

TEST(AtmosphereCreator, aClockWithoutALightStillRunsButColoursNoSun) {
    engine::testing::Harness h;
    auto* clock = h->createObject("not a light")->addComponent<AtmosphereCreator>();
    // Set before the first step so that the start replaces the hour with a random one.
    clock->randomTimeOfDay = true;
    h.step();
    EXPECT_EQ(clock->sun.get(), nullptr);
    EXPECT_GE(clock->currentHour, 9.f) << "a random daytime start";
    EXPECT_LE(clock->currentHour, 14.f);
    // One second at the day speed of 0.1 adds a tenth of an hour, so even a start at exactly 9
    // ends above 9.
    clock->Advance(1);
    EXPECT_GT(clock->currentHour, 9.f);
}

TEST(AtmosphereCreator, nightHoursPassTwiceAsFastAndOnlyInScaledTime) {
    Sky s(4);
    // Night doubles the speed of 0.1 hours a second: 0.5 × 0.1 × 2 = 0.1, hence 4.1. The
    // quarter-second frame below adds 0.25 × 0.2 = 0.05.
    s.clock->Advance(0.5f);
    EXPECT_NEAR(s.clock->currentHour, 4.1f, 1e-5) << "a half-second frame at 4:00";
    s.clock->changeTimeOfDay = true;
    s.h.step(0.25);
    EXPECT_NEAR(s.clock->currentHour, 4.15f, 1e-5) << "frames advance it";
    s.clock->currentHour = 12;
    // Writing the hour alone does not bring the night factor up to date. Refreshing it here makes
    // the next frame run at day speed, 0.25 × 0.1 = 0.025.
    s.clock->Advance(0); // into the day
    s.h.step(0.25);
    EXPECT_NEAR(s.clock->currentHour, 12.025f, 1e-5);

    s.h->time().setTimeScale(0);
    s.h.frames(10, 0.25);
    EXPECT_NEAR(s.clock->currentHour, 12.025f, 1e-5) << "the clock stands while the game is paused";
    s.h->time().setTimeScale(1);
    // With the flag off, frames leave the hour alone even though the time scale is back at 1.
    s.clock->changeTimeOfDay = false;
    s.h.frames(10, 0.25);
    EXPECT_NEAR(s.clock->currentHour, 12.025f, 1e-5);

    // The sun: overhead at noon, on the horizon at 6:00 and 18:00, below it at midnight.
    for (auto [hour, downward] : std::vector<std::pair<float, float>>{{12, -1}, {6, 0}, {18, 0}, {0, 1}}) {
        s.clock->currentHour = hour;
        s.clock->Advance(0);
        // The forward vector is the direction the light shines in, so y is -1 when it points
        // straight down, 0 when it is level and 1 when it points up from below.
        EXPECT_NEAR(s.clock->gameObject().transform().forward().y, downward, 1e-5) << hour;
    }
}

TEST(AtmosphereCreator, aFastForwardStopsOnTheFirstFrameThatCrossesItsHour) {
    struct Case {
        const char* name;
        float from, to;
        float hours; ///< game hours to the first crossing
    };
    // The hours are counted forwards round the clock: 22 to 8 is 2 + 8 = 10. A target equal to the
    // present hour is not taken as already reached but as a full turn of 24.
    const Case cases[] = {
        {"22:00 to 8:00, through midnight", 22, 8, 10},
        {"9:00 to 19:00", 9, 19, 10},
        {"a target equal to the hour: a full day", 8, 8, 24},
    };
    for (const Case& c : cases) {
        Sky s(c.from);
        s.clock->changeTimeOfDay = true;
        float advanced = 0;
        int stops = 0;
        s.clock->RewindTimeTo(
            c.to, 3, [&](float h) { advanced += h; }, [&] { ++stops; });
        // The fast speed replaces timeOfDaySpeed while the fast-forward runs, so the day speed has
        // to be kept elsewhere and put back at the end.
        EXPECT_EQ(s.clock->timeOfDaySpeed, 3) << c.name;
        const float dt = 1.f / 30;
        const int frames = s.rewindFrames(dt);
        ASSERT_GT(frames, 0) << c.name;
        EXPECT_EQ(stops, 1) << c.name;
        EXPECT_NEAR(s.clock->timeOfDaySpeed, 0.1f, 1e-6) << c.name << ": the day speed is back";
        EXPECT_GE(advanced, c.hours) << c.name;
        // A frame covers at most speed 3 × night factor 2 × 1/30 = 0.2 hours, which is the
        // furthest the stop can land past its target; the rest is rounding slack.
        EXPECT_LE(advanced, c.hours + 2 * 3 * dt + 1e-3) << c.name << ": at most one frame past";
        // Adding 24 before the remainder keeps the result positive across midnight. Stopping at
        // 8.1 for a target of 8 gives 0.1, while stopping early at 7.9 gives 23.9 and fails.
        const float late = std::fmod(s.clock->currentHour - c.to + 24.f, 24.f);
        EXPECT_LE(late, 2 * 3 * dt + 1e-3) << c.name;
        // The clock goes on at its normal speed in these frames, but neither callback may be
        // called again.
        s.h.frames(5, dt);
        EXPECT_EQ(stops, 1) << c.name << ": the stop runs once";
        EXPECT_NEAR(advanced, c.hours, 2 * 3 * dt + 1e-3) << c.name << ": no more fast hours after it";
    }
}

TEST(AtmosphereCreator, stoppingFromInsideTheFrameCallbackAndStartingOverKeepTheDaySpeed) {
    Sky s(22);
    s.clock->changeTimeOfDay = true;
    int stops = 0, frames = 0;
    // The callback ends the fast-forward itself, as a sleeper who runs out of food does.
    s.clock->RewindTimeTo(
        8, 2,
        [&](float) {
            // Stopping here happens in the middle of the clock's own frame update. That update
            // must not go on to end the fast-forward a second time, which is why stops has to be 1
            // after ten frames.
            if (++frames == 3) s.clock->RewindStop();
        },
        [&] { ++stops; });
    s.h.frames(10, 1.f / 30);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(stops, 1);
    EXPECT_NEAR(s.clock->timeOfDaySpeed, 0.1f, 1e-6);

    int firstStops = 0, secondStops = 0;
    s.clock->RewindTimeTo(8, 2, nullptr, [&] { ++firstStops; });
    // The first fast-forward must end and restore 0.1 before the second one saves the speed.
    // Otherwise the second would save 2 and bring that back as the day speed.
    s.clock->RewindTimeTo(19, 4, nullptr, [&] { ++secondStops; });
    EXPECT_EQ(firstStops, 1) << "the running one ends first";
    EXPECT_EQ(s.clock->timeOfDaySpeed, 4);
    s.clock->RewindStop();
    // A stop with nothing running does nothing: it neither repeats the callback nor touches the
    // speed.
    s.clock->RewindStop();
    EXPECT_EQ(secondStops, 1);
    EXPECT_NEAR(s.clock->timeOfDaySpeed, 0.1f, 1e-6) << "not the first fast-forward's speed";

    // A frame callback that starts another fast-forward hands the frames over to the new one.
    int oldFrames = 0, newFrames = 0;
    s.clock->RewindTimeTo(
        8, 2,
        [&](float) {
            if (++oldFrames == 1)
                s.clock->RewindTimeTo(
                    19, 2, [&](float) { ++newFrames; }, nullptr);
        },
        nullptr);
    // The first of the four frames goes to the old callback, which replaces itself while it is
    // being called; the other three go to the new one.
    s.h.frames(4, 1.f / 30);
    EXPECT_EQ(oldFrames, 1);
    EXPECT_EQ(newFrames, 3);
    EXPECT_EQ(s.clock->targetTime, 19);
    s.clock->RewindStop();
    EXPECT_NEAR(s.clock->timeOfDaySpeed, 0.1f, 1e-6);
}

TEST(AtmosphereCreator, theSceneClockIsTheLastOneCreatedWhileItLives) {
    engine::testing::Harness h;
    auto* first = h->createObject("sun")->addComponent<AtmosphereCreator>();
    EXPECT_EQ(AtmosphereCreator::Instance(), first);
    // Only the second object is destroyed below. The first clock is still alive then, yet
    // Instance() becomes null instead of falling back to it.
    auto* second = h->createObject("sun 2");
    auto* clock = second->addComponent<AtmosphereCreator>();
    EXPECT_EQ(AtmosphereCreator::Instance(), clock);
    h->destroy(second);
    h.step();
    EXPECT_EQ(AtmosphereCreator::Instance(), nullptr);
}

TEST(CameraScreenCapture, drawsTheScreenshotCameraOnlyForTheShot) {
    engine::testing::Harness h;
    engine::Renderer renderer(std::make_unique<engine::RecordingBackend>());
    // The screen size is shared by the whole process, so it is put back to 1280 × 720 at the end
    // for the tests that follow.
    engine::Screen::setSize({320, 200});
    auto* camera = h->createObject("screenshot camera")->addComponent<engine::Camera>();
    // The camera starts disabled and has to be disabled again afterwards, with no target texture
    // left on it, or it would go on drawing in ordinary frames.
    camera->setEnabled(false);
    CameraScreenCapture capture(renderer, camera);
    const engine::Image shot = capture.Capture();
    EXPECT_EQ(shot.width, 320);
    EXPECT_EQ(shot.height, 200);
    EXPECT_EQ(shot.rgba.size(), 320u * 200u * 4u);
    EXPECT_FALSE(camera->enabled());
    EXPECT_EQ(camera->targetTexture, nullptr);

    // The capture object outlives its camera here and must notice that it is gone, answering with
    // an empty image.
    h->destroy(&camera->gameObject());
    h.step();
    EXPECT_TRUE(capture.Capture().rgba.empty()) << "no camera, no picture";
    engine::Screen::setSize({1280, 720});
}
