/*
 * Covers the consent choice from the country look-up to the start of ads. ConsentDialog::Init asks
 * the service at GeoCountry::endpoint from a worker, and the answer reaches Settings::InEU through
 * the main-thread queue. Show then either runs its callback at once, when the player is outside
 * the region or has already chosen, or puts up the panel and runs it when Ok is clicked. Ads are
 * initialised from that callback, so they see the stored choice.
 */
#include "services/ConsentDialog.h"
#include "services/ConsentSettings.h"
#include "services/GeoCountry.h"
#include "services/MyAdsFrontEnd.h"
#include "support/FakeServices.h"
#include "support/LocalHttpServer.h"
#include "support/ScriptedAdsProvider.h"

#include "core/DoOnMainThread.h"

#include "engine/log/Log.h"
#include "engine/testing/Harness.h"
#include "engine/threads/WorkerPool.h"

#include <gtest/gtest.h>

using Pelk::GDPR::Settings;

namespace {

TEST(ConsentRegionTest, TheRegionIsCheckedByCodeInAnyCaseWithTheLookUpsOwnSpellings) {
    engine::testing::Harness h;
    // Greece and the United Kingdom each count under two codes, GR and EL, GB and UK. Codes that
    // are not two letters long, such as DEU or D, are outside even though they begin like a
    // member's.
    const std::pair<const char*, bool> cases[] = {
        {"DE", true}, {"de", true}, {"GR", true}, {"EL", true}, {"GB", true}, {"UK", true}, {"LI", true},
        {"US", false}, {"RU", false}, {"", false}, {"DEU", false}, {"D", false}};
    for (const auto& [code, inside] : cases)
        EXPECT_EQ(Settings::Check(code), inside) << code;
}

TEST(ConsentRegionTest, ConsentIsAssumedOutsideTheRegionUntilAChoiceIsStored) {
    engine::testing::Harness h;
    EXPECT_TRUE(Settings::InEU());
    EXPECT_FALSE(Settings::Consent());
    Settings::InEU(false);
    EXPECT_TRUE(Settings::Consent());
    // Marking a choice as made ends the assumption: the stored consent is still false, so the
    // answer turns from true to false.
    Settings::ConsentIsSelect(true);
    EXPECT_FALSE(Settings::Consent());
    EXPECT_EQ(Settings::GetString(), "InEU: False ConsentIsSelect: True Consent: False");
}

class ConsentDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        DoOnMainThread::Clear();
        h->dontDestroyOnLoad(h->createObject("main thread"));
        h->find("main thread")->addComponent<DoOnMainThread>();
    }
    void TearDown() override {
        // The endpoint is static, and the local server it names is gone once the test ends.
        GeoCountry::endpoint.clear();
        DoOnMainThread::Clear();
        engine::Log::setStderr(true);
    }
    /// The look-up's worker is done and its answer has reached the main thread.
    void settle() {
        // The order matters: the worker queues its answer, and only the frames after it deliver
        // that answer.
        h->workers().waitIdle();
        h.runRealSeconds(0.25);
    }
    bool shown() {
        engine::GameObject* o = h->find("GDPRCanvas");
        return o && o->activeInHierarchy();
    }

    engine::testing::Harness h;
    FakeLinkOpener links;
    ConsentDialog dialog{h.engine()};
    int closed = 0;
};

TEST_F(ConsentDialogTest, TheLookUpAsksTheLocalServiceAndItsCountryDecidesTheRegion) {
    struct Case {
        int status;
        const char* body;
        bool inEU;
    };
    const Case cases[] = {
        {200, R"({"status":"success","country":"United States","countryCode":"US"})", false},
        {200, R"({"status":"success","country":"Greece","countryCode":"GR"})", true},
        {200, R"({"status":"fail","countryCode":"US"})", true},       // another status: no update
        {200, R"({"status":"success","countryCode":7})", true},       // a field of the wrong type
        {200, "not json", true},
        {500, R"({"status":"success","countryCode":"US"})", true},    // a service error
    };
    for (const Case& c : cases) {
        // Starts each case inside the region, so false can only come from an accepted answer, and
        // a rejected one shows as the value left unchanged.
        Settings::InEU(true);
        LocalHttpServer server(c.status, c.body);
        ASSERT_FALSE(server.url().empty());
        GeoCountry::endpoint = server.url();
        dialog.Init();
        settle();
        EXPECT_EQ(Settings::InEU(), c.inEU) << c.body;
        // Exactly one request per Init, with no second try after a bad answer or a service error.
        EXPECT_EQ(server.targets(), (std::vector<std::string>{"/json?fields=16387"}));
    }
}

TEST_F(ConsentDialogTest, OutsideTheRegionTheDialogClosesAtOnceAndTheGameGoesOn) {
    LocalHttpServer server(200, R"({"status":"success","country":"Canada","countryCode":"CA"})");
    GeoCountry::endpoint = server.url();
    dialog.Init();
    settle();
    dialog.Show(false, [this] { ++closed; });
    // No frame has run since Show, so the callback was called from within it.
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(shown());
}

TEST_F(ConsentDialogTest, WithoutNetworkTheDialogShowsAndOkAlwaysClosesDecliningUnlessAccepted) {
    dialog.Init(); // no service: the stored default (inside the region) stands
    settle();
    dialog.Show(false, [this] { ++closed; });
    ASSERT_TRUE(shown());
    // Adding 100 makes a wrongly accepted callback obvious: the count after Ok would not be 1.
    dialog.Show(false, [this] { closed += 100; }); // ignored while on screen
    dialog.ClickBtnOk();
    h.step();
    EXPECT_EQ(closed, 1);
    EXPECT_FALSE(shown());
    EXPECT_TRUE(Settings::ConsentIsSelect());
    EXPECT_FALSE(Settings::Consent());
    // A later start asks nothing.
    ConsentDialog later(h.engine());
    // A new dialog object finds the choice stored by the first one, so Show calls back at once and
    // the count goes to 2.
    later.Init();
    later.Show(false, [this] { ++closed; });
    EXPECT_EQ(closed, 2);
}

TEST_F(ConsentDialogTest, TheAcceptSwitchFlipsTheStoredChoiceAndItsMarks) {
    dialog.Init();
    dialog.Show(true, nullptr);
    // Each click reverses the stored consent and also marks the choice as made, before Ok is
    // pressed.
    dialog.ClickBtnAccept();
    EXPECT_TRUE(Settings::Consent());
    EXPECT_TRUE(h->find("GDPRCanvas")->transform().find("Panel/Accept/Check")->gameObject().activeSelf());
    dialog.ClickBtnAccept();
    EXPECT_FALSE(Settings::Consent());
    EXPECT_FALSE(h->find("GDPRCanvas")->transform().find("Panel/Ok/Enabled")->gameObject().activeSelf());
    EXPECT_TRUE(Settings::ConsentIsSelect());
    dialog.OpenPrivacyPage();
    ASSERT_EQ(links.calls.size(), 1u);
    // "/en/privacy" is 11 characters long, so this compares the end of the address and leaves the
    // host open.
    EXPECT_EQ(links.calls[0].substr(links.calls[0].size() - 11), "/en/privacy");
}

TEST_F(ConsentDialogTest, AdsStartOnlyWhenTheDialogClosesAndAreNonPersonalisedWhenDeclined) {
    for (bool accept : {false, true}) {
        // The first pass stores a choice when it clicks Ok. Without this reset the second dialog
        // would close at once and never offer the switch.
        Settings::ConsentIsSelect(false);
        MyAdsFrontEnd ads(h.engine());
        auto provider = std::make_unique<ScriptedAdsProvider>();
        ScriptedAdsProvider& p = *provider;
        ads.Manager().Add(std::move(provider));
        ConsentDialog d(h.engine());
        d.Init();
        d.Show(false, [&ads] { ads.Init(); });
        // The dialog is still on screen, so the provider must not have been started.
        EXPECT_TRUE(p.calls.empty());
        if (accept) d.ClickBtnAccept();
        d.ClickBtnOk();
        EXPECT_EQ(p.calls, (std::vector<std::string>{accept ? "init personalised" : "init non-personalised"}));
    }
}

} // namespace
