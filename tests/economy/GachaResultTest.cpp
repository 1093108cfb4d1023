/*
 * Plays a ten-egg crack through the real offer screen: it shows the gacha page, clicks the button,
 * and watches the result boxes appear until the reward window replaces them. The steps must keep
 * this order, as the boxes and the hand-over hang on real time since the click. The services are
 * shared between tests, so the test empties the reward queue before it starts, and claims its own
 * rewards and lifts the pause before it ends.
 */
#include "EconomyFixture.h"

#include "core/Localization.h"
#include "economy/EconomyServices.h"
#include "economy/EconomyWindows.h"
#include "economy/GachaWindows.h"
#include "economy/RouletteCollection.h"
#include "base/MApplication.h"
#include "game/GameComponents.h"
#include "items/Balance.h"

#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include "support/LayoutCheck.h"

#include <gtest/gtest.h>

namespace {

// Widgets are found by path, and this prefix leads to the first gacha page.
const std::string kPage0 = "SceneOffer/Roulette/Panel/Pages/Page0/";

// Ten eggs cracked: their goods come into the result over the egg one by one, in real time
// while the game is paused behind the window, and the reward window takes over to pay them.
TEST(GachaResult, TheDrawComesInBoxByBoxAndTheRewardWindowTakesOver) {
    EconomyEnv env;
    RegisterGameComponents();
    Localization::instance().SetLanguage("EN", false);
    PayoutSession::Install(&env.island);
    engine::UiSystem::of(env.h.engine()).setScreenSize({1280, 720});
    RouletteCollection::ClearShared();
    ASSERT_NE(engine::UiLayout::load(env.h.engine(), "ui/UI_Offer"), nullptr);
    ASSERT_NE(engine::UiLayout::load(env.h.engine(), "ui/UI_Other"), nullptr);
    env.h.step();
    EconomyServices& s = EconomyServices::Get();
    while (s.rewards.PendingCount() > 0) // what an earlier test left
        s.rewards.Resume(), s.rewards.ClaimReward();
    engine::UiDriver ui{env.h.engine()};
    // More than the 900 gold that ten eggs cost, so the click can't fail for lack of money.
    Balance::golds(2000);
    PanelRoulette* gacha = PanelRoulette::Instance();
    ASSERT_NE(gacha, nullptr);
    gacha->Show(0);
    env.h.step();
    ASSERT_TRUE(ui.click(kPage0 + "Buttons/Crack10")) << ui.lastError();
    env.h.step();
    ASSERT_TRUE(ui.active(kPage0 + "Result/Panel"));
    EXPECT_TRUE(ui.active(kPage0 + "Result/Panel/Rows/Row0"));
    EXPECT_FALSE(ui.active(kPage0 + "Result/Panel/Rows/Row9")) << "one box at a time";
    // The count label has to begin with "x"; the number after it depends on the draw.
    EXPECT_EQ(ui.text(kPage0 + "Result/Panel/Rows/Row0/Count").rfind("x", 0), 0u);

    // Real time and not game time, since the pause holds the latter. After 2.5 s the ten boxes are
    // in, but the 3 s before the reward window opens have not passed.
    env.h.runRealSeconds(2.5);
    for (int k = 0; k < 10; ++k)
        EXPECT_TRUE(ui.active(kPage0 + "Result/Panel/Rows/Row" + std::to_string(k))) << k;
    EXPECT_FALSE(ui.active(kPage0 + "Result/Panel/Rows/Row10")) << "one box per egg";
    // Names the gacha panel as modal for the layout check, as it lies over the rest of the screen.
    engine::UiLayoutCheckOptions modal;
    modal.modal = {"SceneOffer/Roulette/Panel"};
    const std::string faults = test_support::layoutFaults(env.h, "gacha result", modal);
    EXPECT_TRUE(faults.empty()) << faults;

    // Brings the total to 3.2 s, past the 3 s hand-over.
    env.h.runRealSeconds(0.7);
    EXPECT_FALSE(ui.active(kPage0 + "Result/Panel")) << "the reward window takes over";
    ASSERT_TRUE(ui.active("SceneOffer/Reward/Panel")) << s.rewards.IsOpen() << " " << s.rewards.PendingCount();
    while (s.rewards.PendingCount() > 0)
        s.rewards.ClaimReward();
    gacha->Hide();
    // The pause is shared state too and would otherwise reach the next test.
    MApplication::pause(false);
}

} // namespace
