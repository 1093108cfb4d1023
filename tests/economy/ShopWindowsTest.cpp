#include "EconomyFixture.h"

#include "core/Localization.h"
#include "economy/EconomyServices.h"
#include "economy/EconomyWindows.h"
#include "economy/ShopCollection.h"
#include "economy/WindowParts.h"
#include "game/GameComponents.h"
#include "items/Balance.h"
#include "items/ItemScreenActions.h"
#include "items/ItemUnlockManager.h"
#include "base/ItemCollection.h"
#include "base/ItemTemplate.h"
#include "core/ParseObjects.h"
#include "economy/ShopTemplate.h"

#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace {

// The whole way a player takes through the shop: a gold pack through the store's purchase
// dialog, an item for gold, a refusal for want of gold, and the claim in the reward window.
TEST(ShopWindows, APlayerBuysAGoldPackAndAnItemThroughTheWindows) {
    EconomyEnv env;
    CatalogueOpen catalogue;
    RegisterGameComponents();
    PayoutSession::Install(&env.island); // the game's registration installs its own session
    engine::UiSystem::of(env.h.engine()).setScreenSize({1280, 720});
    ShopCollection::SetShared(nullptr);
    ASSERT_NE(engine::UiLayout::load(env.h.engine(), "ui/UI_Offer"), nullptr);
    Localization::instance().SetLanguage("EN", false);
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
    EXPECT_EQ(ui.text("SceneOffer/StorePurchase/Panel/Product"), "500 Gold") << "named, not its store id";
    EXPECT_EQ(ui.text("SceneOffer/StorePurchase/Panel/Price"), "$0.99");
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

// The shop shows the wallet's gold as it changes, names its packs with their prices, and a
// purchase the gold does not cover turns to the gold packs instead of asking to go to the shop.
TEST(ShopWindows, TheShopShowsTheGoldAndAShortPurseTurnsToTheGoldPacks) {
    EconomyEnv env;
    CatalogueOpen catalogue;
    RegisterGameComponents();
    PayoutSession::Install(&env.island);
    engine::UiSystem::of(env.h.engine()).setScreenSize({1280, 720});
    ShopCollection::SetShared(nullptr);
    ASSERT_NE(engine::UiLayout::load(env.h.engine(), "ui/UI_Offer"), nullptr);
    Localization::instance().SetLanguage("EN", false);
    engine::UiDriver ui{env.h.engine()};
    env.h.step();
    const std::string shop = "SceneOffer/Shop/Panel";
    Balance::golds(10);
    ASSERT_NE(PanelShop::Instance(), nullptr);
    PanelShop::Instance()->ShowGold();
    env.h.step();
    ASSERT_TRUE(ui.active(shop + "/Rows/Gold"));
    EXPECT_EQ(ui.text(shop + "/Rows/Gold/Amount"), "10");
    Balance::golds(470);
    env.h.step();
    EXPECT_EQ(ui.text(shop + "/Rows/Gold/Amount"), "470") << "kept up to date";
    EXPECT_EQ(ui.text(shop + "/Rows/Row0"), "500 Gold  $0.99");

    Balance::golds(10);
    ASSERT_TRUE(ui.click(shop + "/ItemsTab")) << ui.lastError();
    ASSERT_TRUE(ui.click(shop + "/Rows/Row0")) << ui.lastError();
    ASSERT_TRUE(ui.click(shop + "/BuyButton")) << ui.lastError();
    env.h.step();
    EXPECT_EQ(Balance::golds(), 10);
    PanelShop* panel = PanelShop::Instance();
    ASSERT_TRUE(panel && !panel->Listed().empty());
    EXPECT_EQ(panel->Listed().front()->type, ShopItemType::GOLD) << "on the gold packs";
    EXPECT_EQ(ui.text(shop + "/Status"), Localization::GetText("#NotEnoughGoldInShop"));
    EXPECT_EQ(ui.text(shop + "/Status").find("shop"), std::string::npos) << "not sent to where it is";

    // Prices read as the language writes them.
    struct Case {
        const char* language;
        float price;
        const char* shown;
    } const cases[] = {{"EN", 0.99f, "$0.99"}, {"EN", 10, "$10.00"}, {"RU", 4.99f, "4,99 $"}};
    for (const Case& c : cases) {
        Localization::instance().SetLanguage(c.language, false);
        EXPECT_EQ(WindowParts::RealPrice(c.price), c.shown) << c.language;
    }
    Localization::instance().SetLanguage("EN", false);
    ShopCollection::SetShared(nullptr);
}

// Selecting an item's entry: the item page on the entry's category with the entry chosen; an
// item no entry sells, or whose entry the catalogue has not opened yet, selects nothing.
TEST(ShopWindows, SelectingAnItemShowsItsEntryOnItsCategory) {
    EconomyEnv env;
    RegisterGameComponents();
    PayoutSession::Install(&env.island);
    engine::UiSystem::of(env.h.engine()).setScreenSize({1280, 720});
    ShopCollection::SetShared(nullptr);
    ASSERT_NE(engine::UiLayout::load(env.h.engine(), "ui/UI_Offer"), nullptr);
    env.h.step();
    PanelShop* shop = PanelShop::Instance();
    ASSERT_NE(shop, nullptr);
    const auto items = ParseObjects::instance().items();
    {
        CatalogueOpen catalogue;
        ASSERT_TRUE(shop->SelectItem(*items->GetTemplate("IronSword")));
        EXPECT_EQ(shop->Category(), ShopCategory::Weapons);
        ASSERT_NE(shop->SelectedEntry(), nullptr);
        EXPECT_EQ(shop->SelectedEntry()->items.front().name, "IronSword");
        EXPECT_FALSE(shop->SelectItem(*items->GetTemplate("Apple"))) << "the shop sells no apples";
        EXPECT_EQ(shop->Category(), ShopCategory::Weapons) << "the page stays as it was";
        EXPECT_EQ(shop->SelectedEntry(), nullptr);
    }
    // With the catalogue's levels in force, an entry whose item the player never obtained waits.
    ASSERT_TRUE(ItemUnlockManager::isUnlocksEnabled());
    EXPECT_FALSE(shop->SelectItem(*items->GetTemplate("IronSword")));
    EXPECT_EQ(shop->Category(), ShopCategory::Weapons) << "its category is shown";
    ShopCollection::SetShared(nullptr);
}

} // namespace
