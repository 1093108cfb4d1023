// The menu's update prompt against a cross-promotion document served on this machine: a forced
// update leads only to the store, an optional one can be dismissed, and a document that forces a
// version past its latest one cannot shut the player out.
#include "flow/GameRunState.h"
#include "flow/MessageBox.h"
#include "flow/PanelMenu.h"
#include "flow/SceneMenu.h"
#include "flow/UpdatePrompt.h"
#include "game/GameScenes.h"

#include "core/BuildSettings.h"
#include "core/DoOnMainThread.h"
#include "core/LocalizationPackage.h"
#include "services/CrossPromoDocument.h"

#include "engine/log/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/settings/SettingsStore.h"
#include "engine/testing/Harness.h"
#include "engine/threads/WorkerPool.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiSystem.h"

#include "support/FakeServices.h"
#include "support/LocalHttpServer.h"

#include <gtest/gtest.h>

namespace {

using Lumoret::CrossPromo::CrossPromoDocument;

// A document with one game entry, for this build's own bundle. Both versions go in as given,
// unchecked, so a test can also pass text that is not a version.
std::string document(const std::string& force, const std::string& latest) {
    return "<CrossPromo xmlns=\"Xk\"><Games><Game><BundleId>" + BuildSettings::bundle() +
           "</BundleId><PlayMarketId>https://play.google.com/store/apps/details?id=" + BuildSettings::bundle() +
           "</PlayMarketId><ForceUpdateVersion>" + force + "</ForceUpdateVersion><LatestVersion>" + latest +
           "</LatestVersion><Featured>false</Featured><Enabled>true</Enabled><ShowIcon>false</ShowIcon>"
           "<Langs/></Game></Games></CrossPromo>";
}

// Runs the prompt in the real menu scene. The prompt's state, the document and its address are
// static and outlive a test, so SetUp and TearDown set and clear them around each one.
class UpdatePromptTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Log::setStderr(false);
        game_run_state::startFresh();
        DoOnMainThread::Clear();
        h->createObject("main thread")->addComponent<DoOnMainThread>();
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        registerGameScenes(h.engine(), nullptr);
        ASSERT_TRUE(h.loadScene("UI_Menu", engine::LoadSceneMode::Additive));
        SceneMenu::instance()->canvas()->setEnabled(true);
        h.frames(2);
        // The installed version that the documents' versions are weighed against: a forced 1.1 is
        // above it, a forced 1.0 is already met.
        UpdatePrompt::BundleVersion = "1.0";
    }
    void TearDown() override {
        CrossPromoDocument::Clear();
        CrossPromoDocument::XML_URL.clear();
        DoOnMainThread::Clear();
        game_run_state::leave();
        engine::Log::setStderr(true);
    }
    /// The menu's check of this run, on the document the server gives.
    void check(const std::string& body) {
        // Replaces the reply on the same path, so one test can call this several times with
        // different documents.
        server.route("/cross.xml", {200, body});
        // A new run: nothing kept from the last document.
        h->settings().deleteKey(CrossPromoDocument::PREFS_XML_KEY);
        CrossPromoDocument::XML_URL = server.url() + "/cross.xml";
        // Start is called again in the same process, so the mark of the previous run has to be
        // taken back first.
        UpdatePrompt::Started = false;
        UpdatePrompt::Start();
        // The workers finish first; the frames run after that give the main thread time to act on
        // the result and show the window.
        h->workers().waitIdle();
        h.runRealSeconds(0.5);
    }
    // Declared before the driver, which is built from this harness's engine and so must not
    // outlive it.
    engine::testing::Harness h;
    engine::UiDriver ui{h.engine()};
    FakeLinkOpener links;
    LocalHttpServer server{std::map<std::string, LocalHttpServer::Reply>{}};
    const std::string info = "SceneMenu/Windows/WindowInfo";
    const std::string box = "SceneMenu/Windows/MessageBox";
};

TEST_F(UpdatePromptTest, AForcedUpdateLeadsOnlyToTheStoreAndQuits) {
    check(document("1.1", "1.2"));
    ASSERT_TRUE(ui.active(info)) << "forced prompt";
    EXPECT_EQ(ui.text(info + "/Box/Caption"), PanelMenu::UpperTerm(LocalizationPackage::instance().GetTermTranslation("UPDATE_HEADER")));
    // The message names the latest version, 1.2, and not the forced 1.1.
    EXPECT_NE(ui.text(info + "/Box/Message").find("1.2"), std::string::npos);
    EXPECT_FALSE(ui.active(info + "/Box/Close"));
    EXPECT_TRUE(UpdatePrompt::forceUpdateMessage);
    ASSERT_TRUE(ui.click(info + "/Box/Ok")) << ui.lastError();
    EXPECT_EQ(links.calls, std::vector<std::string>{"open https://play.google.com/store/apps/details?id=" +
                                                    BuildSettings::bundle()});
    EXPECT_TRUE(h->quitRequested());
    EXPECT_FALSE(UpdatePrompt::forceUpdateMessage);
}

TEST_F(UpdatePromptTest, AnOptionalUpdateCanBeDismissedAndAForcedOnePastTheLatestIsOnlyOptional) {
    // With 1.0 installed, a forced 1.0 is already met, and a forced 9.0 lies above the latest 1.2,
    // so both pairs end in the box that can be cancelled.
    for (const auto& [force, latest] : {std::pair<std::string, std::string>{"1.0", "1.2"}, {"9.0", "1.2"}}) {
        check(document(force, latest));
        EXPECT_FALSE(ui.active(info)) << force;
        ASSERT_TRUE(ui.active(box)) << force;
        // Neither 9.0 nor 1.2 contains "1.0", so a match can only be the installed version.
        EXPECT_NE(ui.text(box + "/Box/Message").find("1.0"), std::string::npos);
        ASSERT_TRUE(ui.click(box + "/Box/Cancel")) << ui.lastError();
        // Gives the box time to go; the next pass needs it closed to show that its own check
        // opened it.
        h.runRealSeconds(1);
        EXPECT_FALSE(MessageBox::Instance()->MessageInShow());
        EXPECT_FALSE(h->quitRequested());
        EXPECT_TRUE(links.calls.empty());
    }
    // Up to date, or a version that does not read: nothing is asked.
    for (const std::string& body : {document("1.0", "1.0"), document("1.0", "one")}) {
        // Equal versions in the first document, a latest version of "one" in the second; neither
        // may open either kind of window.
        check(body);
        EXPECT_FALSE(MessageBox::Instance()->MessageInShow()) << body;
        EXPECT_FALSE(MessageBox::Instance()->MessageInfoInShow()) << body;
    }
}

} // namespace
