/*
 * Tests what shop packs pay and which entries are offered, then works the shop windows by
 * clicking. A pack is bought from NewShop, settled by LocalStore and handed to Grant, which puts
 * its goods into the reward window; claiming there moves them into Balance and the island's items.
 * The first tests join these objects by hand, and the window tests load the real layout through
 * ShopScreens. Balance, the pause flag, the shared catalogue and ItemUnlockManager::lastVersion
 * are static, so tests set the values they need and save or reset those that would affect others.
 */
#include "EconomyFixture.h"

#include "core/Localization.h"
#include "economy/EconomyServices.h"
#include "economy/EconomyWindows.h"
#include "economy/NewShopWindow.h"
#include "economy/OfferWindow.h"
#include "economy/ShopCollection.h"
#include "base/ItemCollection.h"
#include "base/ItemEnums.h"
#include "base/ItemTemplate.h"
#include "base/MApplication.h"
#include "game/GameComponents.h"
#include "items/Balance.h"
#include "items/ItemUnlockManager.h"

#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include "support/LayoutCheck.h"

#include <gtest/gtest.h>

namespace {

// Builds a pack with one money line. The sku joins tab and amount, such as "COINS500", and the
// tests look packs up by it. Tabs other than COINS get crystal eggs as their currency, RESOURCES
// included.
NewShopPack currencyPack(const char* tab, int amount, int bonus) {
    NewShopPack p;
    p.sku = std::string(tab) + std::to_string(amount);
    p.tab = tab;
    p.bonusPercent = bonus;
    p.money = {{"Gold", std::string_view(tab) == "COINS" ? Currency::GOLD : Currency::CRYSTAL_EGG, amount, false}};
    return p;
}

// A coins or crystal-egg pack pays its bonus on top, rounded up; other packs pay as written.
TEST(NewShopPacks, ACurrencyPackPaysItsBonusRoundedUp) {
    // 105 with 10% is 115.5 and pays 116, which shows the rounding; 500 with 15% is exactly 575.
    // The RESOURCES pack has a bonus of 15 set and still pays 500, because its tab is not a
    // currency tab.
    const struct {
        NewShopPack pack;
        int paid;
    } cases[] = {{currencyPack("COINS", 500, 15), 575},
                 {currencyPack("COINS", 105, 10), 116},
                 {currencyPack("CRYSTAL_EGGS", 50, 20), 60},
                 {currencyPack("COINS", 500, 0), 500},
                 {currencyPack("RESOURCES", 500, 15), 500}};
    for (const auto& c : cases) {
        // TotalAmount and PaidMoney have to agree, or a card could show a different amount from
        // the one paid.
        EXPECT_EQ(c.pack.TotalAmount(c.pack.money.front().amount), c.paid) << c.pack.sku;
        EXPECT_EQ(c.pack.PaidMoney().front().amount, c.paid) << c.pack.sku;
    }
}

// A tab lists its packs in order, without the buy-once packs bought and the creatures owned;
// a grant pays the bonus through the reward window.
TEST(NewShopPacks, ATabLeavesOutWhatCannotBeBoughtAgainAndAGrantPaysTheBonus) {
    EconomyEnv env;
    NewShopPacks packs;
    packs.packs = {currencyPack("COINS", 500, 15), currencyPack("COINS", 3000, 10)};
    NewShopPack once;
    once.sku = "once";
    once.tab = "FEATURED";
    once.buyOnce = true;
    once.items = {{"Torch", 3, false}};
    NewShopPack lion, rex;
    lion.sku = "lion";
    rex.sku = "rex";
    lion.tab = rex.tab = "DINOSAURS";
    lion.pets = {{"Lion", NPCColorEnum::NORMAL, false}};
    rex.pets = {{"Allosaurus", NPCColorEnum::NORMAL, false}};
    // The list copies the packs, so their fields have to be filled in before this line.
    packs.packs.insert(packs.packs.end(), {once, lion, rex});
    RewardPanel rewards(env.folder);
    LocalStore store(env.folder, NewShop::Products(packs));
    NewShop shop(packs, store, rewards);
    // Set once the shop exists, since the lambda calls Grant on it. This is the link that turns a
    // settled purchase into a reward.
    store.SetListener([&](const std::string& product) { shop.Grant(product); });

    // Ownership is passed in as a function, so the listing can be tested without a real set of
    // creatures.
    const auto owns = [](const std::string& name) { return name == "Lion"; };
    const auto skus = [&](NewShopTabEnum tab) {
        std::vector<std::string> out;
        for (const NewShopPack* p : shop.Listed(tab, owns))
            out.push_back(p->sku);
        return out;
    };
    // The order is that of the pack list; sorted by sku, COINS3000 would come first.
    EXPECT_EQ(skus(NewShopTabEnum::COINS), (std::vector<std::string>{"COINS500", "COINS3000"}));
    EXPECT_EQ(skus(NewShopTabEnum::DINOSAURS), std::vector<std::string>{"rex"}) << "the lion is owned";
    EXPECT_EQ(skus(NewShopTabEnum::FEATURED), std::vector<std::string>{"once"});
    EXPECT_TRUE(skus(NewShopTabEnum::EQUIPMENT).empty());

    ASSERT_TRUE(shop.Buy("once"));
    // Buying takes three steps in this order: Buy opens a journal entry, Complete settles it by
    // its id, and Pump lets the store pass the product to the listener. The entry just opened is
    // the last in the journal.
    store.Complete(store.Journal().back().id);
    store.Pump();
    EXPECT_TRUE(skus(NewShopTabEnum::FEATURED).empty()) << "bought once";

    ASSERT_TRUE(shop.Buy("COINS500"));
    store.Complete(store.Journal().back().id);
    store.Pump();
    rewards.ClaimReward(); // the torches
    // Both grants wait in the same reward window, and the torches are claimed first. Setting gold
    // to zero between the claims makes the result the coin pack's alone: 500 plus 15% is 575.
    Balance::golds(0);
    rewards.ClaimReward();
    EXPECT_EQ(Balance::golds(), 575);
}

// An entry is offered unless it removes adverts already gone or sells a creature in a colour the
// player owns.
TEST(ShopCatalogue, AnEntryIsOfferedUnlessItsAdvertsAreGoneOrItsCreatureColourIsOwned) {
    EconomyEnv env;
    ShopTemplate noads;
    noads.isNoAds = true;
    ShopTemplate lion;
    lion.pet = {{"Lion", NPCColorEnum::NORMAL, false}};
    // Ownership depends on name and colour together, so the same creature in another colour is
    // still for sale.
    const auto ownsNormalLion = [](const std::string& name, NPCColorEnum colour) {
        return name == "Lion" && colour == NPCColorEnum::NORMAL;
    };
    Balance::noAds(false);
    EXPECT_TRUE(noads.CanAddInOfferList(ownsNormalLion));
    EXPECT_TRUE(lion.CanAddInOfferList(nullptr)) << "owns nothing";
    EXPECT_FALSE(lion.CanAddInOfferList(ownsNormalLion));
    // The value just has to differ from NORMAL.
    lion.pet.front().color = NPCColorEnum(1);
    EXPECT_TRUE(lion.CanAddInOfferList(ownsNormalLion)) << "another colour";
    Balance::noAds(true);
    // Adverts being gone takes away the entry marked isNoAds and leaves the lion on offer, so the
    // two rules do not affect each other.
    EXPECT_FALSE(noads.CanAddInOfferList(ownsNormalLion));
    EXPECT_TRUE(lion.CanAddInOfferList(ownsNormalLion));
    Balance::noAds(false);
}

// The shop's windows on a headless screen, reached from the shop's own buttons.
struct ShopScreens {
    explicit ShopScreens(EconomyEnv& env) : env(env) {
        RegisterGameComponents();
        PayoutSession::Install(&env.island); // the game's registration installs its own session
        Localization::instance().SetLanguage("EN", false);
        engine::UiSystem::of(env.h.engine()).setScreenSize({1280, 720});
        ShopCollection::SetShared(nullptr);
        // Kept as a flag because a constructor cannot use ASSERT; the tests assert it as soon as
        // the object is built.
        loaded = engine::UiLayout::load(env.h.engine(), "ui/UI_Offer") != nullptr;
        env.h.step();
        MApplication::pause(false);
    }
    ~ShopScreens() {
        MApplication::pause(false);
        ShopCollection::SetShared(nullptr);
    }
    // Clicks and then steps the engine once, so the caller sees the windows after they have
    // reacted. A failed ASSERT returns from this method alone, which is why callers wrap it in
    // ASSERT_NO_FATAL_FAILURE to stop the test as well.
    void click(const std::string& path) {
        ASSERT_TRUE(ui.click(path)) << path << ": " << ui.lastError();
        env.h.step();
    }
    EconomyEnv& env;
    // Uses env, so it has to be declared after it.
    engine::UiDriver ui{env.h.engine()};
    bool loaded = false;
};

// Has no trailing slash, because the path is also used whole, as the panel itself.
const std::string kPacks = "SceneOffer/NewShop/Panel";

// From the shop's packs button to a package in the reward window: every tab shows its packs on
// cards that pass the layout check, and a bought package closes the window on its goods.
TEST(NewShopWindow, EveryTabShowsItsPacksAndAPackageIsBoughtThroughTheStore) {
    EconomyEnv env;
    ShopScreens s(env);
    ASSERT_TRUE(s.loaded);
    ASSERT_NE(PanelShop::Instance(), nullptr);
    PanelShop::Instance()->ShowItems();
    env.h.step();
    ASSERT_NO_FATAL_FAILURE(s.click("SceneOffer/Shop/Panel/Packs"));
    ASSERT_TRUE(s.ui.active(kPacks));
    EXPECT_TRUE(MApplication::pause()) << "the window pauses the game";
    NewShopWindow* window = NewShopWindow::Instance();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->lastOpenedTab, NewShopTabEnum::FEATURED) << "a new window opens on the featured packs";

    engine::UiLayoutCheckOptions modal;
    modal.modal = {kPacks};
    // The same string serves as the button's name under Tabs and as the enum's name, so a renamed
    // tab breaks the click or the comparison.
    for (const char* tab : {"FEATURED", "COINS", "CRYSTAL_EGGS", "DINOSAURS", "RESOURCES", "EQUIPMENT"}) {
        ASSERT_NO_FATAL_FAILURE(s.click(kPacks + "/Tabs/" + tab));
        EXPECT_EQ(enumName(window->lastOpenedTab), tab);
        ASSERT_FALSE(window->Shown().empty()) << tab;
        for (std::size_t i = 0; i < window->Shown().size(); ++i)
            EXPECT_TRUE(s.ui.active(kPacks + "/Packs/Pack" + std::to_string(i))) << tab << " card " << i;
        // The card after the last one must be off, which catches cards left over from a tab with
        // more packs.
        EXPECT_FALSE(s.ui.active(kPacks + "/Packs/Pack" + std::to_string(window->Shown().size()))) << tab;
        // Returns a text of the faults found, empty when there are none, and the text doubles as
        // the failure message.
        const std::string faults = test_support::layoutFaults(env.h, std::string("new shop ") + tab, modal);
        EXPECT_TRUE(faults.empty()) << faults;
    }

    // The coins: the total with the bonus, the bonus mark, the price on the button.
    ASSERT_NO_FATAL_FAILURE(s.click(kPacks + "/Tabs/COINS"));
    const std::string card1 = kPacks + "/Packs/Pack1";
    EXPECT_EQ(s.ui.text(card1 + "/Name"), Localization::GetText("#GameIconGOLDInfo"));
    // The card shows the amount with the bonus already in it: 3000 plus 10% is 3300.
    EXPECT_EQ(s.ui.text(card1 + "/NonCrossedCount"), "3300");
    EXPECT_EQ(s.ui.text(card1 + "/MultiplierCount"), "+10%");
    EXPECT_EQ(s.ui.text(card1 + "/ButtonBuy/Price"), "$4.99");
    EXPECT_FALSE(s.ui.active(kPacks + "/Packs/Pack0/MultiplierCount")) << "no bonus, no mark";

    // A package lists its lines and is bought through the store's dialog.
    ASSERT_NO_FATAL_FAILURE(s.click(kPacks + "/Tabs/RESOURCES"));
    const std::string card0 = kPacks + "/Packs/Pack0";
    EXPECT_FALSE(s.ui.active(card0 + "/NonCrossedCount"));
    // The boxes follow the goods of the package: 100 Wood, 50 Stone in the box between, then 500
    // gold. ItemBox3 must be off, and the same three amounts are checked again once the reward is
    // claimed.
    EXPECT_EQ(s.ui.text(card0 + "/ItemsContainer/ItemBox0/CountText"), "x100");
    EXPECT_EQ(s.ui.text(card0 + "/ItemsContainer/ItemBox2/CountText"), "x500") << "the gold line";
    EXPECT_FALSE(s.ui.active(card0 + "/ItemsContainer/ItemBox3"));
    ASSERT_NO_FATAL_FAILURE(s.click(card0 + "/ButtonBuy"));
    EXPECT_TRUE(s.ui.active(kPacks + "/Processing")) << "the wait mark while the store works";
    ASSERT_TRUE(s.ui.active("SceneOffer/StorePurchase/Panel"));
    ASSERT_NO_FATAL_FAILURE(s.click("SceneOffer/StorePurchase/Panel/Pay"));
    // One more step after the one inside click, so the paid purchase has come back from the store
    // before the window is checked.
    env.h.step();
    EXPECT_FALSE(s.ui.active(kPacks)) << "the shop makes way for the reward";
    EXPECT_FALSE(MApplication::pause());
    ASSERT_TRUE(s.ui.active("SceneOffer/Reward/Panel"));
    // Cleared after the purchase and before the claim, so the 500 below can come from the reward
    // alone.
    Balance::golds(0);
    ASSERT_NO_FATAL_FAILURE(s.click("SceneOffer/Reward/Panel/GetButton"));
    EXPECT_EQ(env.island.items, (std::vector<std::pair<std::string, int>>{{"Wood", 100}, {"Stone", 50}}));
    EXPECT_EQ(Balance::golds(), 500);

    // A cancelled purchase only takes the wait mark away; the window reopens on its last tab.
    window->Open();
    env.h.step();
    EXPECT_EQ(window->lastOpenedTab, NewShopTabEnum::RESOURCES);
    // Buys the same first card of the RESOURCES tab again, this time to cancel it. A paid purchase
    // closed the panel; a cancelled one must leave it open with the wait mark gone.
    ASSERT_NO_FATAL_FAILURE(s.click(card0 + "/ButtonBuy"));
    ASSERT_NO_FATAL_FAILURE(s.click("SceneOffer/StorePurchase/Panel/Cancel"));
    env.h.step();
    EXPECT_FALSE(s.ui.active(kPacks + "/Processing"));
    EXPECT_TRUE(s.ui.active(kPacks));
    ASSERT_NO_FATAL_FAILURE(s.click(kPacks + "/Close"));
    EXPECT_FALSE(s.ui.active(kPacks));
    EXPECT_FALSE(MApplication::pause());

    // The add-coins button beside the gold opens the coins.
    ASSERT_NO_FATAL_FAILURE(s.click("SceneOffer/Shop/Panel/Rows/Gold/AddCoin"));
    EXPECT_TRUE(s.ui.active(kPacks));
    // The last tab used was RESOURCES, so this shows that the add-coins button overrides the
    // remembered tab.
    EXPECT_EQ(window->lastOpenedTab, NewShopTabEnum::COINS);
    window->Close();
}

// The item page by category, with the entries whose item the catalogue has not opened left out
// while unlocks are on.
TEST(ShopItemPage, CategoryTabsListTheirEntriesAndTheCatalogueOpensThem) {
    EconomyEnv env;
    ShopScreens s(env);
    ASSERT_TRUE(s.loaded);
    // The version switches unlocks: 1 turns them on and 0 turns them off further down. The old
    // value is put back at the end. OnNewGame then clears what has been gathered so far, so the
    // list starts out empty.
    const int version = ItemUnlockManager::lastVersion;
    ItemUnlockManager::lastVersion = 1;
    ItemUnlockManager::Instance().OnNewGame();
    PanelShop* shop = PanelShop::Instance();
    ASSERT_NE(shop, nullptr);
    const auto names = [&] {
        std::vector<std::string> out;
        // Reads the first item good of a listed entry, so it needs entries with at least one; the
        // item page's entries have that.
        for (const ShopTemplate* t : shop->Listed())
            out.push_back(t->items.front().name);
        return out;
    };
    shop->ShowItems();
    env.h.step();
    EXPECT_TRUE(s.ui.active("SceneOffer/Shop/Panel/Categories"));
    EXPECT_TRUE(shop->Listed().empty()) << "nothing gathered yet";
    // With nothing to sell, the line for the selected entry carries a hint on how to open entries.
    EXPECT_EQ(s.ui.text("SceneOffer/Shop/Panel/Selected"), Localization::GetText("#UnlockShopHint"));

    const ItemTemplate* wood = ParseObjects::instance().items()->GetTemplate("Wood");
    ASSERT_NE(wood, nullptr);
    // Obtain takes the item's id and not its name, hence the lookup above. The category is clicked
    // afterwards, so the list is read after a refresh.
    ItemUnlockManager::Instance().Obtain(wood->itemId, 1000);
    ASSERT_NO_FATAL_FAILURE(s.click("SceneOffer/Shop/Panel/Categories/Cat0"));
    EXPECT_EQ(names(), std::vector<std::string>{"Wood"}) << "only what the catalogue has opened";

    // Without unlocks every entry of the category is for sale.
    ItemUnlockManager::lastVersion = 0;
    ASSERT_NO_FATAL_FAILURE(s.click("SceneOffer/Shop/Panel/Categories/Cat2"));
    EXPECT_EQ(shop->Category(), ShopCategory::Weapons);
    // An empty list would pass the loop below without checking anything.
    ASSERT_FALSE(shop->Listed().empty());
    for (const ShopTemplate* t : shop->Listed())
        EXPECT_EQ(t->Category, ShopCategory::Weapons) << t->name;
    ASSERT_NO_FATAL_FAILURE(s.click("SceneOffer/Shop/Panel/Categories/Cat0"));
    // The same tab listed just Wood while unlocks were on; with them off it lists five entries.
    EXPECT_EQ(shop->Listed().size(), 5u);
    shop->ShowGold();
    env.h.step();
    EXPECT_FALSE(s.ui.active("SceneOffer/Shop/Panel/Categories")) << "the categories are the item page's";
    ItemUnlockManager::lastVersion = version;
    // Runs once more so that the wood gathered here is not kept for later tests.
    ItemUnlockManager::Instance().OnNewGame();
}

// A gold purchase in the shop logs the gold spent, where the player stood.
TEST(ShopItemPage, AGoldPurchaseLogsTheGoldSpent) {
    EconomyEnv env;
    ShopScreens s(env);
    ASSERT_TRUE(s.loaded);
    const int version = ItemUnlockManager::lastVersion;
    // With unlocks off the first row is for sale without gathering anything first.
    ItemUnlockManager::lastVersion = 0;
    Balance::golds(100);
    PanelShop::Instance()->ShowItems();
    env.h.step();
    // Buying takes two clicks: the row selects an entry and BuyButton pays for it.
    ASSERT_NO_FATAL_FAILURE(s.click("SceneOffer/Shop/Panel/Rows/Row0"));
    ASSERT_NO_FATAL_FAILURE(s.click("SceneOffer/Shop/Panel/BuyButton"));
    // 100 gold less the price of 30. The record below must carry the same 30 as a positive amount,
    // with its kind saying that it was spent.
    EXPECT_EQ(Balance::golds(), 70);
    ASSERT_FALSE(env.log.records.empty());
    // The spend has to be the last record written, so a purchase that logged something after it
    // would fail here.
    const PlayerAction& spend = env.log.records.back();
    EXPECT_EQ(spend.kind, PlayerAction::Kind::Spend);
    EXPECT_EQ(spend.whatKind, PlayerAction::What::Currency);
    EXPECT_EQ(spend.what, "Gold");
    EXPECT_EQ(spend.amount, 30);
    EXPECT_EQ(spend.from, PlayerAction::From::Shop);
    EXPECT_EQ(spend.fromName, "Gold");
    // The record carries the player's position, which this test does not set itself.
    EXPECT_EQ(spend.x, 3);
    EXPECT_EQ(spend.z, 4);
    // The bought goods are still waiting in the shared reward window; claiming them keeps them out
    // of the next test.
    EconomyServices::Get().rewards.ClaimReward();
    ItemUnlockManager::lastVersion = version;
}

// The not-enough prompt names the currency short and leads to the shop page that sells it.
TEST(GoToShop, ThePromptNamesTheCurrencyAndLeadsToItsShopPage) {
    EconomyEnv env;
    ShopScreens s(env);
    ASSERT_TRUE(s.loaded);
    GoToShop* prompt = GoToShop::Instance();
    PanelShop* shop = PanelShop::Instance();
    ASSERT_TRUE(prompt && shop);
    const std::string panel = "SceneOffer/GoToShop/Panel";
    prompt->PanelShow(Currency::CRYSTAL_EGG);
    env.h.step();
    ASSERT_TRUE(s.ui.active(panel));
    // Compared with the localized text of a key, so rewording the message does not break the test.
    EXPECT_EQ(s.ui.text(panel + "/Box/Message"), Localization::GetText("#NotEnoughCrystalEggs"));
    engine::UiLayoutCheckOptions modal;
    modal.modal = {panel};
    const std::string faults = test_support::layoutFaults(env.h, "go to shop", modal);
    EXPECT_TRUE(faults.empty()) << faults;
    ASSERT_NO_FATAL_FAILURE(s.click(panel + "/Box/SwitchToShop"));
    EXPECT_FALSE(s.ui.active(panel));
    ASSERT_TRUE(s.ui.active("SceneOffer/Shop/Panel"));
    ASSERT_FALSE(shop->Listed().empty());
    // The first listed entry is of type EGG, which shows that the prompt picked the page as well
    // as opening the shop.
    EXPECT_EQ(shop->Listed().front()->type, ShopItemType::EGG);

    // Another currency keeps the message it had and only opens the shop.
    prompt->PanelShow(Currency::GOLD);
    // Two prompts in a row: GOLD sets its message, and ANCILLARY has none of its own, so the gold
    // message is still there when the text is read.
    prompt->PanelShow(Currency::ANCILLARY);
    env.h.step();
    EXPECT_EQ(s.ui.text(panel + "/Box/Message"), Localization::GetText("#NotEnoughGold"));
    ASSERT_NO_FATAL_FAILURE(s.click(panel + "/Box/SwitchToShop"));
    // The last currency asked for was ANCILLARY, which has no page to lead to, so the egg page
    // from the first visit is still showing although the message speaks of gold.
    EXPECT_EQ(shop->Listed().front()->type, ShopItemType::EGG) << "the page is left as it was";
    ASSERT_NO_FATAL_FAILURE(s.click("SceneOffer/Shop/Panel/Close"));
}

} // namespace
