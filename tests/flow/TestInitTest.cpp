/*
 * Loads the bootstrap scene with fake analytics and ads in place and clicks its three buttons
 * through the UI, reading from the fakes which calls each service got.
 */
#include "flow/TestInit.h"

#include "core/BuildSettings.h"
#include "engine/log/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/testing/Harness.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

TEST(TestInit, theBootstrapScenesButtonsStartTheServicesOneAtATime) {
    engine::testing::Harness h;
    FakeAnalytics analytics;
    FakeAdsFrontEnd ads;
    engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
    TestInit::RegisterScene(h->scenes());
    ASSERT_TRUE(h.loadScene(std::string(TestInit::SceneName)));
    engine::UiDriver ui(h.engine());
    ASSERT_TRUE(ui.click("TestInit/StartAnalytics")) << ui.lastError();
    EXPECT_EQ(analytics.calls, std::vector<std::string>{"start session"});
    ASSERT_TRUE(ui.click("TestInit/StartAdsFacade"));
    ASSERT_TRUE(ui.click("TestInit/StartAdsFacadeShowRewardedVideo"));
    // Checked once after both ads clicks, so the list holds their calls in order; nothing follows
    // the space in "video " because no placement is given.
    EXPECT_EQ(ads.calls, (std::vector<std::string>{"init", "video "}))
        << "a rewarded video with no placement";
}
