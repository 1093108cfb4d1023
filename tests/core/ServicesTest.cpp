/*
 * Checks how the service front ends and the stored consent marker behave, with the engine harness
 * and fake services around them. The tests go through process-wide entry points such as the
 * DoOnMainThread steps and AdsFrontEnd::Current(), so what one test installs must not outlast it.
 * With no service installed, calls still return and callbacks still run, so the caller can go on.
 */
#include "core/DoOnMainThread.h"
#include "services/ConsentSettings.h"

#include "engine/log/Log.h"
#include "engine/settings/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "support/FakeServices.h"

#include <gtest/gtest.h>

namespace {

TEST(ServicesTest, TheMainThreadObjectForwardsFocusAndQuitToTheApplicationSteps) {
    engine::testing::Harness h;
    std::vector<bool> focus;
    int quits = 0;
    DoOnMainThread::SetFocusStep([&](bool hasFocus) { focus.push_back(hasFocus); });
    DoOnMainThread::SetQuitStep([&] { ++quits; });
    h->createObject("main thread")->addComponent<DoOnMainThread>();
    h->sendApplicationFocus(false);
    h->sendApplicationFocus(true);
    h->quit();
    EXPECT_EQ(focus, (std::vector<bool>{false, true}));
    EXPECT_EQ(quits, 1);
    // Both steps are stored statically and hold references to the locals above, so they are
    // cleared before those locals go out of scope.
    DoOnMainThread::SetQuitStep(nullptr);
    DoOnMainThread::SetFocusStep(nullptr);
}

TEST(ServicesTest, WithoutInstalledServicesNothingIsShownAndCallersGoOn) {
    engine::Log::setStderr(false);
    engine::LogCapture log;
    EXPECT_TRUE(AdsFrontEnd::Current().ShowInterstitial("Hide_Inventory"));
    EXPECT_FALSE(AdsFrontEnd::Current().IsRewardedVideoLoaded());
    bool closed = false;
    GDPRCanvas::instance().Show(false, [&] { closed = true; });
    EXPECT_TRUE(closed);
    PushController::Current().ToastNotification("Hi");
    EXPECT_TRUE(log.contains("ToastNotification: Hi"));
    engine::Log::setStderr(true);

    // Constructing the fake is enough to make it Current(); its false result then replaces the
    // default true.
    FakeAdsFrontEnd ads;
    ads.interstitialResult = false;
    EXPECT_FALSE(AdsFrontEnd::Current().ShowInterstitial("Hide_Inventory"));
    EXPECT_EQ(ads.calls, std::vector<std::string>{"interstitial Hide_Inventory"});
}

TEST(ServicesTest, ConsentIsSelectedOnlyWhenTheStoredMarkerIsOne) {
    engine::testing::Harness h;
    EXPECT_FALSE(Pelk::GDPR::Settings::ConsentIsSelect());
    // Only exactly 1 counts: 2 and -1 would pass a plain nonzero check.
    for (int stored : {0, 2, -1}) {
        h->settings().setInt("GDPR_SETTINGS_FIRST", stored);
        EXPECT_FALSE(Pelk::GDPR::Settings::ConsentIsSelect()) << stored;
    }
    h->settings().setInt("GDPR_SETTINGS_FIRST", 1);
    EXPECT_TRUE(Pelk::GDPR::Settings::ConsentIsSelect());
}

} // namespace
