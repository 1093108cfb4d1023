// The weather roller on a seeded random source and a stepped play clock, its debug override,
// and the rain it drives.
#include "environment/RainController.h"
#include "environment/SkyDome.h"
#include "environment/SkyWeather.h"
#include "environment/WeatherUpdateer.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>

namespace {

// Answers the questions of both the weather and the rain from plain fields, which a test changes
// between frames to open the menu, move the calendar on or put the player under water.
struct Player final : WeatherServices {
    bool inMenu = false;
    int days = 0;
    glm::vec3 position{0};
    bool underWater = false;
    float volume = 1;
    bool InMenu() override { return inMenu; }
    int DaysCount() override { return days; }
    bool HasPlayer() override { return true; }
    glm::vec3 PlayerPosition() override { return position; }
    bool PlayerUnderWater() override { return underWater; }
    float SoundVolume() override { return volume; }
};

// Sets up a sky, the rain and the weather roller around one shared Player, so a change to that
// object reaches both components. The harness gets its seed at construction, which makes a test's
// random rolls repeat from run to run.
struct Weather {
    engine::testing::Harness h;
    std::shared_ptr<Player> player = std::make_shared<Player>();
    SkyDome* sky = nullptr;
    SkyWeather* weather = nullptr;
    RainController* rain = nullptr;
    explicit Weather(std::uint64_t seed = 1) : h(options(seed)) {
        engine::GameObject* skyObject = h->createObject("Sky");
        sky = skyObject->addComponent<SkyDome>();
        // These values must be in place before the step below, because the weather takes its first
        // targets from the sky. The later tests rely on them: 0.4, 0.9 and 0.1 return as expected
        // densities, brightnesses and fog.
        sky->CloudBrightness = 0.9f;
        sky->CloudDensity = 0.4f;
        sky->AtmosphereFogginess = 0.1f;
        sky->CloudSharpness = 2;
        rain = h->createObject("Rain")->addComponent<RainController>();
        rain->services = player;
        weather = skyObject->addComponent<SkyWeather>();
        weather->services = player;
        weather->rainController = engine::Ref<RainController>(rain);
        h.step();
    }
    // Static because it is called in the constructor's initialiser list, before the other members
    // exist.
    static engine::testing::Harness::Options options(std::uint64_t seed) {
        engine::testing::Harness::Options o;
        o.seed = seed;
        return o;
    }
};

} // namespace

TEST(SkyWeather, startsClearWithTheSkysOwnLookAndRollsEveryThirtySecondsOfPlay) {
    Weather w;
    EXPECT_EQ(w.weather->Clouds, SkyCloudType::None);
    EXPECT_EQ(w.weather->Weather, SkyWeatherType::Clear);
    EXPECT_FALSE(w.weather->isRainNow);
    EXPECT_EQ(w.weather->cloudDensity, 0.4f) << "the targets are the sky's own until the first change";
    EXPECT_EQ(w.weather->cloudSharpness, 2);
    EXPECT_EQ(w.rain->Intensity, 0);

    const float before = w.weather->timer;
    w.player->inMenu = true;
    // Twelve seconds pass here, so a running timer would have visibly moved.
    w.h.frames(120, 0.1);
    EXPECT_EQ(w.weather->timer, before) << "the timer stands in the menu";
    w.player->inMenu = false;
    w.h->time().setTimeScale(0);
    w.h.frames(120, 0.1);
    EXPECT_EQ(w.weather->timer, before) << "and while the game is paused";
    w.h->time().setTimeScale(1);
    int rolls = 0;
    float last = w.weather->timer;
    for (int i = 0; i < 3000; ++i) { // 300 s
        w.h.step(0.1);
        // The timer falls between rolls and jumps up when one happens, so each rise counts as one
        // roll. 300 seconds at one roll per 30 make ten.
        if (w.weather->timer > last) ++rolls;
        last = w.weather->timer;
    }
    EXPECT_EQ(rolls, 10);
}

TEST(SkyWeather, theFirstTwoDaysAreClearAndLaterDaysDrawFromTheTable) {
    Weather w(11);
    // Tallies 4000 forced changes for a given day, clearing both results first so that calls do
    // not add up. It calls Roll directly, so neither the clock nor the timer plays a part.
    auto changes = [&](int days, std::array<int, 5>& kinds, int& rainy) {
        w.player->days = days;
        kinds = {};
        rainy = 0;
        for (int i = 0; i < 4000; ++i) {
            w.weather->countWeather = 39; // every roll is a change
            w.weather->Roll();
            EXPECT_TRUE(w.weather->changeWeather);
            EXPECT_EQ(w.weather->countWeather, 0);
            ++kinds[std::size_t(w.weather->Weather)];
            const auto c = int(w.weather->Clouds);
            EXPECT_TRUE(c >= 1 && c <= 4) << "none, few, scattered or broken, never overcast";
            if (w.weather->isRainNow) ++rainy;
        }
    };
    std::array<int, 5> kinds{};
    int rainy = 0;
    for (int days : {0, 1}) {
        changes(days, kinds, rainy);
        EXPECT_EQ(kinds[int(SkyWeatherType::Clear)], 4000) << "day " << days;
        // The expected count is 4000 * 0.1 = 400 with a standard deviation of about 19, so a
        // tolerance of 80 leaves more than four deviations.
        EXPECT_NEAR(rainy, 400, 80) << "clear rains one change in ten";
    }
    changes(2, kinds, rainy);
    EXPECT_NEAR(kinds[int(SkyWeatherType::Clear)], 3200, 150);
    EXPECT_NEAR(kinds[int(SkyWeatherType::Dust)], 400, 80);
    EXPECT_NEAR(kinds[int(SkyWeatherType::Fog)], 400, 80);
    EXPECT_EQ(kinds[int(SkyWeatherType::Storm)], 0) << "storms come only from the override";
    // The 3200 clear changes rain one time in ten, giving 320, and the 800 of dust and fog rain
    // each time.
    EXPECT_NEAR(rainy, 320 + 800, 120) << "dust and fog always rain";

    w.weather->useRain = false;
    changes(5, kinds, rainy);
    EXPECT_EQ(rainy, 0);
    EXPECT_EQ(w.rain->Intensity, 0);
}

TEST(SkyWeather, aKeptRollCountsAndTheFortiethChangesForSure) {
    Weather w(3);
    int kept = 0, changed = 0, longest = 0, run = 0;
    for (int i = 0; i < 5000; ++i) {
        const int before = w.weather->countWeather;
        w.weather->Roll();
        // There are two legal outcomes: a kept roll raises the count by exactly one, and a change
        // sets it back to 0.
        if (w.weather->countWeather == before + 1) {
            ++kept;
            ++run;
        } else {
            EXPECT_EQ(w.weather->countWeather, 0);
            EXPECT_TRUE(w.weather->changeWeather);
            ++changed;
            run = 0;
        }
        longest = std::max(longest, run);
    }
    EXPECT_NEAR(kept, 2500, 200) << "a roll keeps the weather half the time";
    // After 39 kept rolls the count stands at 39, and the next roll has to be a change.
    EXPECT_LE(longest, 39);
    // From 38 at most two rolls are needed: the first may keep the weather and bring the count to
    // 39, and the second must then change it. The limit of 200 merely keeps a failing run from
    // looping forever.
    w.weather->countWeather = 38;
    for (int i = 0; i < 200 && w.weather->countWeather != 0; ++i)
        w.weather->Roll();
    EXPECT_EQ(w.weather->countWeather, 0);
}

TEST(SkyWeather, eachKindSetsItsTargetsAndARainIntensityInItsRange) {
    Weather w;
    struct Case {
        SkyWeatherType kind;
        float brightness, fog, low, high;
    };
    // The columns are brightness, fog and the inclusive bounds of the rain intensity. Brightness
    // 0.9 and fog 0.1 are the sky's own values from the fixture; a storm is the one kind here that
    // darkens the clouds.
    const Case cases[] = {{SkyWeatherType::Clear, 0.9f, 0.1f, 0, 200},
                          {SkyWeatherType::Storm, 0.3f, 1, 1000, 1500},
                          {SkyWeatherType::Dust, 0.9f, 0.5f, 200, 600},
                          {SkyWeatherType::Fog, 0.9f, 1, 400, 1000}};
    for (const Case& c : cases) {
        w.weather->Weather = c.kind;
        // The rain flag is set by hand because UpdateWeather turns the current kind and flag into
        // targets without rolling.
        w.weather->isRainNow = true;
        w.weather->UpdateWeather();
        EXPECT_EQ(w.weather->cloudBrightness, c.brightness) << int(c.kind);
        EXPECT_EQ(w.weather->atmosphereFog, c.fog) << int(c.kind);
        EXPECT_GE(w.rain->Intensity, c.low) << int(c.kind);
        EXPECT_LE(w.rain->Intensity, c.high) << int(c.kind);
        EXPECT_EQ(w.weather->lastRainIntensity, w.rain->Intensity);
        w.weather->isRainNow = false;
        w.weather->UpdateWeather();
        EXPECT_EQ(w.rain->Intensity, 0) << "no rain, no target";
    }
    // 77 is an arbitrary marker, there to show that this call does not write the intensity.
    w.rain->Intensity = 77;
    w.weather->Weather = SkyWeatherType::Custom;
    w.weather->UpdateWeather();
    EXPECT_EQ(w.rain->Intensity, 77) << "custom leaves the rain alone";

    struct Cover {
        SkyCloudType clouds;
        float density, sharpness;
    };
    // The density of 0.4 is the sky's own, so the kinds other than None differ in sharpness alone,
    // and Broken and Overcast set the same pair.
    const Cover covers[] = {{SkyCloudType::None, 0, 1},
                            {SkyCloudType::Few, 0.4f, 5},
                            {SkyCloudType::Scattered, 0.4f, 3},
                            {SkyCloudType::Broken, 0.4f, 1},
                            {SkyCloudType::Overcast, 0.4f, 1}};
    for (const Cover& c : covers) {
        w.weather->Clouds = c.clouds;
        w.weather->UpdateClouds();
        EXPECT_EQ(w.weather->cloudDensity, c.density) << int(c.clouds);
        EXPECT_EQ(w.weather->cloudSharpness, c.sharpness) << int(c.clouds);
    }
}

TEST(SkyWeather, theSkyEasesASixHundredthOfTheWayEachFrameAtSixtyFrames) {
    Weather w;
    // Both targets are put exactly 1 above the sky's present values, so the distance moved in a
    // frame equals the share of the gap that is closed: 1/600, or a tenth of the frame time.
    w.weather->cloudDensity = 1.4f;
    w.weather->atmosphereFog = 1.1f;
    w.h.step(1.0 / 60);
    EXPECT_NEAR(w.sky->CloudDensity, 0.4f + 1.f / 600, 1e-5);
    EXPECT_NEAR(w.sky->AtmosphereFogginess, 0.1f + 1.f / 600, 1e-5);
    w.player->inMenu = true;
    w.h.step(1.0 / 60);
    // Two eased frames move the density by nearly 2/600, while one moves it by 1/600; 1.5/600 lies
    // between them and tells whether the second frame counted.
    EXPECT_GT(w.sky->CloudDensity, 0.4f + 1.5f / 600) << "easing goes on in the menu";
    w.h->time().setTimeScale(0);
    const float held = w.sky->CloudDensity;
    w.h.step(1.0 / 60);
    EXPECT_EQ(w.sky->CloudDensity, held) << "but not while paused";

    w.weather->Clouds = SkyCloudType::Custom;
    w.weather->Weather = SkyWeatherType::Custom;
    w.h->time().setTimeScale(1);
    const float timer = w.weather->timer;
    // A whole second would take 1 off a running timer and move the sky much further than one frame
    // did, so unchanged values show that both stand still.
    w.h.step(1);
    EXPECT_EQ(w.weather->timer, timer) << "a custom sky stops the roller altogether";
    EXPECT_EQ(w.sky->CloudDensity, held);
}

TEST(WeatherUpdateer, imposesItsWeatherWithinAFrameOnlyWhileInUse) {
    Weather w;
    auto* over = w.weather->gameObject().addComponent<WeatherUpdateer>();
    w.h.step();
    EXPECT_EQ(&AdminWeather::Current(), over);
    EXPECT_EQ(over->Weathers(), (std::vector<std::string>{"Clear", "Dust", "Fog"}));
    over->SetRainNow(true);
    // The number is an index into the list above, so 2 picks Fog; for the clouds, 5 means
    // Overcast. The choices are stored at once but do not reach the weather until SetUse.
    over->SetWeather(2);
    over->SetClouds(5);
    w.h.step();
    EXPECT_FALSE(w.weather->isRainNow) << "not in use";
    EXPECT_EQ(w.weather->Weather, SkyWeatherType::Clear);
    over->SetUse(true);
    w.h.step();
    EXPECT_TRUE(w.weather->isRainNow);
    EXPECT_EQ(w.weather->Weather, SkyWeatherType::Fog);
    EXPECT_EQ(w.weather->Clouds, SkyCloudType::Overcast);
    // 400 is the lower bound of fog's rain, so the override also has to refresh the rain target
    // and not just the kind.
    EXPECT_GE(w.rain->Intensity, 400);
    // A roll may change it; the override puts it back on the next frame.
    w.weather->Weather = SkyWeatherType::Clear;
    w.h.step();
    EXPECT_EQ(w.weather->Weather, SkyWeatherType::Fog);
    // The list has no storm to select by index, so the field is written directly.
    over->Weather = SkyWeatherType::Storm; // only the override reaches a storm
    w.h.step();
    EXPECT_EQ(w.weather->cloudBrightness, 0.3f);
    w.h->destroy(&over->gameObject());
    w.h.step();
    // After the destroy, over is used just as an address to compare and must not be dereferenced.
    EXPECT_NE(&AdminWeather::Current(), over);
}

TEST(RainController, easesUpStartsItsSoundAtTheThresholdAndFollowsTheIntensity) {
    Weather w;
    w.player->volume = 0.5f;
    w.rain->Intensity = 150;
    int steps = 0;
    // FixedUpdate is called by hand, so each turn is one fixed step and the count is exact. The
    // limit of 100 ends the loop if the rain never starts.
    while (!w.rain->rain && steps < 100) {
        w.rain->FixedUpdate();
        ++steps;
    }
    EXPECT_EQ(steps, 18) << "past 10 after 18 steps of 0.02 s";
    EXPECT_NEAR(w.rain->soundVolume, 0.005f, 0.001f);
    EXPECT_TRUE(w.rain->roofCheckRunning());
    for (int i = 0; i < 2000; ++i)
        w.rain->FixedUpdate();
    // The volume follows the eased intensity: 150 / 1000 * 0.5 = 0.075, as 10 / 1000 * 0.5 = 0.005
    // did at the threshold.
    EXPECT_NEAR(w.rain->soundVolume, 0.075f, 0.001f);
    // The rain stands above and behind the player.
    EXPECT_NEAR(w.rain->transform().position().y, 10, 1e-4);
    EXPECT_NEAR(w.rain->transform().position().z, -5, 1e-4);

    w.rain->Intensity = 0;
    for (int i = 0; i < 2000 && w.rain->rain; ++i)
        w.rain->FixedUpdate();
    EXPECT_FALSE(w.rain->rain) << "ends once the intensity is back under 10";
    EXPECT_FALSE(w.rain->roofCheckRunning());
    // The volume has to be exactly 0 once the rain has ended, not merely faint.
    EXPECT_EQ(w.rain->soundVolume, 0);
}

TEST(RainController, aRoofInReachOrTheSeaStopsTheParticlesAtOnce) {
    // Each case runs in a fresh Weather, so no roof or intensity carries over. The roofs are boxes
    // 0.4 thick centred at the given height, which puts the underside 0.2 lower: 29.8 for the roof
    // at 30 and 31.8 for the one at 32.
    struct Case {
        const char* name;
        float roofHeight; ///< above the player; 0 none
        bool underWater;
        bool covered;
    };
    const Case cases[] = {
        {"open sky", 0, false, false},
        {"a roof at 20", 20, false, true},
        {"a roof at 30", 30, false, true},
        {"a roof at 32 is too high", 32, false, false},
        {"a roof at 12 is too low", 12, false, false},
        {"under water", 0, true, true},
    };
    for (const Case& c : cases) {
        Weather w;
        w.h->addSystem(std::make_unique<engine::PhysicsWorld>());
        if (c.roofHeight > 0) {
            engine::GameObject* roof = w.h->createObject("Roof");
            roof->transform().setPosition({0, c.roofHeight, 0});
            roof->addComponent<engine::BoxCollider>()->setSize({10, 0.4f, 10});
        }
        w.player->underWater = c.underWater;
        auto* drops =
            w.h->createObject("Drops", &w.rain->transform())->addComponent<engine::ParticleSystem>();
        w.rain->ps = engine::Ref<engine::ParticleSystem>(drops);
        w.rain->Intensity = 600;
        // These 2.4 seconds give the rain time to start and the roof check time to notice the
        // cover.
        w.h.frames(120, 0.02);
        EXPECT_EQ(w.rain->roof, c.covered) << c.name;
        if (c.covered) {
            // intensity and Intensity are two fields: the test sets the capitalised one as the
            // target and reads the other, which must be 0 under cover together with the emission
            // rate, while rain stays true.
            EXPECT_EQ(w.rain->intensity, 0) << c.name;
            EXPECT_EQ(drops->rateOverTime, 0) << c.name;
            EXPECT_TRUE(w.rain->rain) << c.name << ": the sound goes on under the roof";
        } else {
            EXPECT_GT(drops->rateOverTime, 10) << c.name;
        }
    }
}

TEST(RainController, aDiveTakesTheDropsStillFallingAtOnce) {
    Weather w;
    auto* drops = w.h->createObject("Drops", &w.rain->transform())->addComponent<engine::ParticleSystem>();
    // With equal minimum and maximum each drop lives 1.1 seconds. The two frames after the dive
    // last 0.04 seconds, so drops cannot have run out by themselves and an empty system means they
    // were removed.
    drops->lifetimeMin = drops->lifetimeMax = 1.1f;
    w.rain->ps = engine::Ref<engine::ParticleSystem>(drops);
    w.rain->Intensity = 600;
    w.h.frames(120, 0.02);
    ASSERT_GT(drops->particleCount(), 0);
    w.player->underWater = true;
    w.h.frames(2, 0.02);
    EXPECT_EQ(drops->particleCount(), 0) << "before the next roof check and the drops' own end";
    w.player->underWater = false;
    w.h.frames(120, 0.02);
    EXPECT_GT(drops->particleCount(), 0) << "back at the surface it rains on the player again";
}
