/*
 * These tests check how PlatformBuildSettings decides whether a feature is on, and how components
 * remove or hide their objects by that answer. The decision takes the first row for the feature,
 * reads its Google Play state and, for a timed state, compares the Google Play date with the
 * device's local date. The feature and debug components act when they wake, so the tests set their
 * fields inside an activation batch that wakes them on closing.
 */
#include "core/PlatformBuildSettings.h"
#include "core/DestroyIfFeatureNotEnabled.h"
#include "core/DestroyIfNotDebugOrEditor.h"
#include "core/DisableIfFeatureNotEnabled.h"

#include "engine/log/Log.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

using S = FeatureState;
using F = FeatureId;

// The harness's device date is 2026-01-01 (12:00 UTC).
struct FeatureCase {
    const char* name;
    std::vector<FeatureSettings> rows;
    // Day, month and year from which a timed feature is on; the other two stores' dates are set by
    // the test itself.
    PlatformTimerSettings google;
    bool enabled;
};

const PlatformTimerSettings kToday{1, 1, 2026};
const PlatformTimerSettings kTomorrow{2, 1, 2026};
const PlatformTimerSettings kYesterday{31, 12, 2025};

class FeatureFlags : public ::testing::TestWithParam<FeatureCase> {
protected:
    // The switch is global, so TearDown has to turn it back on for the tests that follow.
    void SetUp() override { engine::Log::setStderr(false); }
    void TearDown() override { engine::Log::setStderr(true); }
};

TEST_P(FeatureFlags, FirstRowAndGooglePlayDateDecide) {
    const FeatureCase& c = GetParam();
    engine::testing::Harness h;
    auto* settings = h->createObject("build")->addComponent<PlatformBuildSettings>();
    settings->featuresSettings = c.rows;
    settings->timerForGooglePlay = c.google;
    // A date that has already passed: if it were used in place of the Google Play one, the
    // DateTomorrow case would come out enabled.
    settings->timerForAmazonAppstore = kYesterday; // never consulted
    settings->timerForAppleStore = kYesterday;
    int calls = 0;
    // The callback has to agree with the query below: one call when the feature is on, none when
    // it is off.
    settings->ExecuteIfFeatureEnabled(F::RATE_US_IN_BONUSES, [&] { ++calls; });
    EXPECT_EQ(settings->IsFeatureEnabled(F::RATE_US_IN_BONUSES), c.enabled);
    EXPECT_EQ(calls, c.enabled ? 1 : 0);
}

// The first state in a row is the Google Play one. The start date itself already counts as
// reached, and a feature without a row is off. 31 February is refused, not rolled over into March
// 2025, which would have passed and enabled the feature.
INSTANTIATE_TEST_SUITE_P(
    Rows, FeatureFlags,
    ::testing::Values(
        FeatureCase{"NoRow", {{F::PROMO_CODE_BUTTON, S::ENABLED, S::ENABLED, S::ENABLED}}, kToday, false},
        FeatureCase{"Enabled", {{F::RATE_US_IN_BONUSES, S::ENABLED, S::DISABLED, S::DISABLED}}, kToday, true},
        FeatureCase{"FirstRowWins",
                    {{F::RATE_US_IN_BONUSES, S::DISABLED, S::ENABLED, S::ENABLED},
                     {F::RATE_US_IN_BONUSES, S::ENABLED, S::ENABLED, S::ENABLED}},
                    kToday,
                    false},
        FeatureCase{"DateIsToday", {{F::RATE_US_IN_BONUSES, S::ENABLED_WHEN_TIME_COMES}}, kToday, true},
        FeatureCase{"DatePassed", {{F::RATE_US_IN_BONUSES, S::ENABLED_WHEN_TIME_COMES}}, kYesterday, true},
        FeatureCase{"DateTomorrow", {{F::RATE_US_IN_BONUSES, S::ENABLED_WHEN_TIME_COMES}}, kTomorrow, false},
        FeatureCase{"OtherPlatformsIgnored",
                    {{F::RATE_US_IN_BONUSES, S::DISABLED, S::ENABLED, S::ENABLED_WHEN_TIME_COMES}},
                    kToday,
                    false},
        FeatureCase{
            "NotACalendarDate", {{F::RATE_US_IN_BONUSES, S::ENABLED_WHEN_TIME_COMES}}, {31, 2, 2025}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlatformBuildSettingsTest, TheLocalCalendarDateCountsNotTheUtcOne) {
    engine::Log::setStderr(false);
    engine::testing::Harness h;
    auto* settings = h->createObject("build")->addComponent<PlatformBuildSettings>();
    settings->featuresSettings = {{F::INVITE_FRIEND_BUTTONS, S::ENABLED_WHEN_TIME_COMES}};
    settings->timerForGooglePlay = kTomorrow;
    // Noon UTC plus twelve hours is midnight of the next day, so tomorrow's date is reached
    // locally while the UTC date is still 1 January.
    h.deviceTime().setOffset(12 * 3600); // 2026-01-02 00:00 local
    EXPECT_TRUE(settings->IsFeatureEnabled(F::INVITE_FRIEND_BUTTONS));
    // The value 9 names no platform; both lookups throw and do not fall back to some store.
    EXPECT_THROW(settings->GetTimerOnPlatform(static_cast<PlatformId>(9)), std::invalid_argument);
    EXPECT_THROW(FeatureSettings{}.GetStateOnPlatform(static_cast<PlatformId>(9)), std::invalid_argument);
    engine::Log::setStderr(true);
}

TEST(PlatformBuildSettingsTest, FeatureComponentsRemoveOrHideTheirObjectWhenTheFeatureIsOff) {
    engine::testing::Harness h;
    auto* settings = h->createObject("build")->addComponent<PlatformBuildSettings>();
    settings->featuresSettings = {{F::PROMO_CODE_BUTTON, S::ENABLED}};

    // Builds an object whose component removes it (destroy) or only deactivates it when the
    // feature is off.
    auto build = [&](const char* name, F feature, bool destroy) {
        engine::GameObject* o = nullptr;
        {
            // Adding a component outside a batch would wake it before its feature is set. The
            // batch ends with this block, so by the return the component has acted.
            engine::Engine::ActivationBatch batch(h.engine());
            o = h->createObject(name);
            if (destroy)
                o->addComponent<DestroyIfFeatureNotEnabled>()->feature = feature;
            else
                o->addComponent<DisableIfFeatureNotEnabled>()->feature = feature;
        }
        return engine::Ref<engine::GameObject>(o);
    };
    auto keptOn = build("on", F::PROMO_CODE_BUTTON, true);
    auto removed = build("off", F::RATE_US_IN_BONUSES, true);
    auto hidden = build("hidden", F::RATE_US_IN_BONUSES, false);
    EXPECT_TRUE(keptOn);
    // A Ref tests false once its object is destroyed. The hidden object still exists and is merely
    // inactive.
    EXPECT_FALSE(removed);
    ASSERT_TRUE(hidden);
    EXPECT_FALSE(hidden->activeSelf());
}

TEST(PlatformBuildSettingsTest, DebugOnlyObjectsLeaveTheBuiltGameNowOrAtTheEndOfTheFrame) {
    engine::testing::Harness h;
    auto make = [&](bool later) {
        engine::GameObject* o = nullptr;
        {
            engine::Engine::ActivationBatch batch(h.engine());
            o = h->createObject("debug");
            // Chooses between destruction on waking and destruction at the end of the frame.
            o->addComponent<DestroyIfNotDebugOrEditor>()->nonImmediate = later;
        }
        return engine::Ref<engine::GameObject>(o);
    };
    auto now = make(false);
    auto later = make(true);
    EXPECT_FALSE(now);
    EXPECT_TRUE(later);
    // Runs one frame, at whose end the delayed destruction takes place.
    h.step();
    EXPECT_FALSE(later);
}

} // namespace
