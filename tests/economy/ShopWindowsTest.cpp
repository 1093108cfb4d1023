#include "EconomyFixture.h"

#include "economy/EconomyServices.h"
#include "economy/EconomyWindows.h"
#include "economy/ShopCollection.h"
#include "game/GameComponents.h"
#include "items/Balance.h"
#include "items/ItemScreenActions.h"

#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace {

// The whole way a player takes through the shop: a gold pack through the store's purchase
// dialog, an item for gold, a refusal for want of gold, and the claim in the reward window.
TEST(ShopWindows, APlayerBuysAGoldPackAndAnItemThroughTheWindows) {
    EconomyEnv env;
    RegisterGameComponents();
    PayoutSession::Install(&env.island); // the game's registration installs its own session
    engine::UiSystem::of(env.h.engine()).setScreenSize({1280, 720});
    ShopCollection::SetShared(nullptr);
    ASSERT_NE(engine::UiLayout::load(env.h.engine(), "ui/UI_Offer"), nullptr);
    engine::UiDriver ui{env.h.engine()};
    env.h.step();
    EconomyServices& s = EconomyServices::Get();
    Balance::golds(0);

    // The craft screen's buy dialog reaches the shop at its gold page.
    ItemScreenActions::Current().OpenCoinShop();
    env.h.step();
    ASSERT_TRUE(ui.active("SceneOffer/Shop/Panel"));
    ASSERT_TRUE(ui.click("SceneOffer/Shop/Panel/Rows/Row0")) << ui.lastError();
    ASSERT_TRUE(ui.click("SceneOffer/Shop/Panel/BuyButton")) << ui.lastError();
    env.h.step();
    ASSERT_TRUE(ui.active("SceneOffer/StorePurchase/Panel"));
    EXPECT_EQ(ui.text("SceneOffer/StorePurchase/Panel/Product"), "gold_pack_small");
    EXPECT_EQ(ui.text("SceneOffer/StorePurchase/Panel/Price"), "0.99");
    ASSERT_TRUE(ui.click("SceneOffer/StorePurchase/Panel/Pay")) << ui.lastError();
    env.h.step();
    env.h.step();
    ASSERT_TRUE(ui.active("SceneOffer/Reward/Panel"));
    EXPECT_TRUE(ui.active("SceneOffer/Reward/Panel/Boxes/Box0"));
    EXPECT_FALSE(ui.active("SceneOffer/Reward/Panel/Boxes/Box1"));
    ASSERT_TRUE(ui.click("SceneOffer/Reward/Panel/GetButton")) << ui.lastError();
    env.h.step();
    EXPECT_EQ(Balance::golds(), 500);
    EXPECT_FALSE(ui.active("SceneOffer/Reward/Panel"));

    // An item for gold: the first entry of the item page is 50 wood for 30 gold.
    ASSERT_TRUE(ui.click("SceneOffer/Shop/Panel/ItemsTab")) << ui.lastError();
    ASSERT_TRUE(ui.click("SceneOffer/Shop/Panel/Rows/Row0")) << ui.lastError();
    ASSERT_TRUE(ui.click("SceneOffer/Shop/Panel/BuyButton")) << ui.lastError();
    env.h.step();
    EXPECT_EQ(Balance::golds(), 470);
    ASSERT_TRUE(ui.click("SceneOffer/Reward/Panel/GetButton")) << ui.lastError();
    EXPECT_EQ(env.island.items, (std::vector<std::pair<std::string, int>>{{"Wood", 50}}));

    Balance::golds(10);
    ASSERT_TRUE(ui.click("SceneOffer/Shop/Panel/BuyButton")) << ui.lastError();
    EXPECT_FALSE(ui.text("SceneOffer/Shop/Panel/Status").empty());
    EXPECT_EQ(Balance::golds(), 10);

    // A cancelled store purchase grants nothing.
    ASSERT_TRUE(ui.click("SceneOffer/Shop/Panel/GoldTab")) << ui.lastError();
    ASSERT_TRUE(ui.click("SceneOffer/Shop/Panel/Rows/Row0")) << ui.lastError();
    ASSERT_TRUE(ui.click("SceneOffer/Shop/Panel/BuyButton")) << ui.lastError();
    env.h.step();
    ASSERT_TRUE(ui.click("SceneOffer/StorePurchase/Panel/Cancel")) << ui.lastError();
    env.h.step();
    env.h.step();
    EXPECT_FALSE(ui.active("SceneOffer/Reward/Panel"));
    EXPECT_EQ(s.store.Journal().back().state, LocalStore::State::Failed);
    ItemScreenActions::Install(nullptr);
    ShopCollection::SetShared(nullptr);
}

} // namespace
