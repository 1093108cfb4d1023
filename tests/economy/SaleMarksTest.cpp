/*
 * Checks what the shop shows of a running sale: the new price or extra quantity of one entry, the
 * marks on the item categories, and the page the sales button opens. The tests build a sale with
 * the sale helper and either pass it straight to SalesPanelAddon or place it in the checker held
 * by Running. For the window test that checker becomes the shared SalesChecker, so the panel finds
 * it by itself; the previous one is put back at the end. One further test covers the lifetime of
 * the shared PanelShop pointer.
 */
#include "EconomyFixture.h"

#include "economy/EconomyServices.h"
#include "economy/EconomyWindows.h"
#include "economy/SalesChecker.h"
#include "economy/SalesPanelAddon.h"
#include "economy/ShopCollection.h"
#include "game/GameComponents.h"

#include "engine/ui/UiDriver.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace {

using SalesPanelAddon::EntrySale;
using SalesPanelAddon::Mark;

// Fills just the fields these tests depend on; the rest of the template keeps its defaults.
ShopTemplate entry(std::string name, ShopCategory cat, float cost,
                   std::vector<ShopTemplateActionsItems> items) {
    ShopTemplate t;
    t.name = std::move(name);
    t.Category = cat;
    t.cost = cost;
    t.items = std::move(items);
    return t;
}

/// A checker whose running sale the test sets.
struct Running {
    // The clock gives no time, so the checker neither starts nor ends a sale by its own clock, and
    // the sale stays the one passed to set. SaleCheck still works, since its caller supplies the
    // time.
    explicit Running(EconomyEnv& env)
        : sales(
              std::make_shared<SalesCollection>(), env.folder, [] { return std::nullopt; },
              [](float lo, float) { return lo; }) {}
    // Takes ownership and destroys the sale that was there before; null means no sale is running.
    // State() gives const access only, and the cast is legal because sales itself is not const.
    // The sale type is not updated here: that takes a SaleCheck.
    void set(std::unique_ptr<Sale> sale) {
        const_cast<CurrentUserSale&>(sales.State()).ActiveSale = std::move(sale);
    }
    SalesChecker sales;
};

// S has to be named by the caller, while the types of the list entries are deduced from the
// arguments.
template <class S, class... Items> std::unique_ptr<Sale> sale(Items... items) {
    auto s = std::make_unique<S>();
    s->list = {items...};
    return s;
}

// Every figure shown is the one charged or paid: the plank shows the price the purchase takes
// and the quantity ribbon the extra it pays.
TEST(SaleMarks, TheSelectedEntryShowsWhatThePurchaseChargesAndPays) {
    EconomyEnv env;
    Running r(env);
    const ShopTemplate torches = entry("torches", ShopCategory::Weapons, 25, {{"Torch", 10, false}});
    const ShopTemplate three = entry("three", ShopCategory::Weapons, 25,
                                     {{"Torch", 3, false}, {"Wood", 1, false}, {"Stone", 1, false}});
    struct Case {
        const char* what;
        std::unique_ptr<Sale> sale;
        const ShopTemplate& entry;
        EntrySale shown;
        std::string row;
    };
    // EntrySale holds the new price, the percentage off and the extra quantity. 25 * 0.7 = 17.5 is
    // charged as 17, with the 30 percent taken from the factor, not from 17. The price 9.9 is
    // charged as 9, and there the percentage does follow the charged price: 1 - 9/25 = 64 percent.
    // Ten torches at 1.5 make 15, so 5 extra; at 1.05 they make 10.5, cut to 10, so none. Doubling
    // three goods shows 3, not the 5 that their 3 + 1 + 1 units add up to.
    Case cases[] = {
        {"category discount 0.7 on 25",
         sale<CategoryDiscountSale>(CategoryDiscountSaleParams{ShopCategory::Weapons, 0.7f}),
         torches,
         {17, 30, std::nullopt},
         "-30%"},
        {"group discount to 9.9",
         sale<GroupDiscountGoodSale>(SoleDiscountGoodSale{"torches", 9.9f}),
         torches,
         {9, 64, std::nullopt},
         "-64%"},
        {"category bonus 1.5 on 10 torches",
         sale<CategoryBonusSale>(CategoryBonusSaleParams{ShopCategory::Weapons, 1.5f}),
         torches,
         {std::nullopt, std::nullopt, 5},
         "+5"},
        {"category bonus 1.05 on 10 torches: nothing extra is paid",
         sale<CategoryBonusSale>(CategoryBonusSaleParams{ShopCategory::Weapons, 1.05f}),
         torches,
         {},
         ""},
        {"category bonus 2 on three goods",
         sale<CategoryBonusSale>(CategoryBonusSaleParams{ShopCategory::Weapons, 2.0f}),
         three,
         {std::nullopt, std::nullopt, 3},
         "+3"},
        {"group bonus",
         sale<GroupBonusGoodSale>(SoleBonusGoodSale{"torches", 4}),
         torches,
         {std::nullopt, std::nullopt, 4},
         "+4"},
        {"a sale for another category",
         sale<CategoryDiscountSale>(CategoryDiscountSaleParams{ShopCategory::Clothes, 0.5f}),
         torches,
         {},
         ""},
        {"no sale", nullptr, torches, {}, ""},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        r.set(std::move(c.sale));
        const EntrySale shown = SalesPanelAddon::ForEntry(&r.sales, c.entry);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(SalesPanelAddon::RowText(shown), c.row);
    }
    // A null checker is accepted and gives the same empty result as having no sale.
    EXPECT_EQ(SalesPanelAddon::ForEntry(nullptr, torches), EntrySale{});
}

// A group sale names entries, not categories, so each name is looked up in the shop: sword and bow
// both lead to Weapons and share one mark, shirt adds Clothes, and an unknown name adds nothing.
// The flag in a Mark is true for a bonus and false for a discount.
TEST(SaleMarks, TheItemCategoriesOnSaleAreMarkedOnceInOrder) {
    EconomyEnv env;
    ShopCollection shop;
    shop.Templates = {entry("sword", ShopCategory::Weapons, 1, {}),
                      entry("bow", ShopCategory::Weapons, 1, {}),
                      entry("shirt", ShopCategory::Clothes, 1, {})};
    struct Case {
        const char* what;
        std::unique_ptr<Sale> sale;
        std::vector<Mark> marks;
    };
    Case cases[] = {
        {"group bonus naming Weapons, Weapons, Clothes",
         sale<GroupBonusGoodSale>(SoleBonusGoodSale{"sword", 1}, SoleBonusGoodSale{"bow", 1},
                                  SoleBonusGoodSale{"shirt", 1}),
         {{ShopCategory::Weapons, true}, {ShopCategory::Clothes, true}}},
        {"group discount naming no entry",
         sale<GroupDiscountGoodSale>(SoleDiscountGoodSale{"nothing", 1}),
         {}},
        {"category discounts; money pages get no mark",
         sale<CategoryDiscountSale>(CategoryDiscountSaleParams{ShopCategory::GOLD, 0.5f},
                                    CategoryDiscountSaleParams{ShopCategory::Buildings, 0.5f}),
         {{ShopCategory::Buildings, false}}},
        {"no sale", nullptr, {}},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(SalesPanelAddon::CategoryMarks(c.sale.get(), shop), c.marks);
    }
}

// The shop window draws the marks, and the sales button opens the page of the running sale.
// The shop is named when its layout is made, before it wakes; a game that ends before the
// shop was ever opened must not leave the name pointing at a freed shop.
TEST(SaleMarks, AShopThatNeverWokeIsForgottenWithItsGame) {
    {
        // The inner braces end the game, with its page and shop, before the final check on the
        // pointer.
        EconomyEnv env;
        RegisterGameComponents();
        // Under a hidden parent, as on a game-menu page that was never opened.
        engine::GameObject* page = env.h.engine().createObject("Page");
        page->setActive(false);
        ASSERT_NE(engine::UiLayout::load(env.h.engine(), "ui/UI_Offer", {}, &page->transform()), nullptr);
        env.h.step();
        ASSERT_NE(PanelShop::Instance(), nullptr);
    }
    EXPECT_EQ(PanelShop::Instance(), nullptr);
}

TEST(SaleMarks, TheShopWindowShowsTheRunningSaleAndTheSalesButtonFindsIt) {
    EconomyEnv env;
    // Keeps the entries' unlock levels from holding rows back while it lives, so Row0 is the first
    // item entry of the catalogue.
    CatalogueOpen catalogue;
    RegisterGameComponents();
    PayoutSession::Install(&env.island);
    engine::UiSystem::of(env.h.engine()).setScreenSize({1280, 720});
    ShopCollection::SetShared(nullptr);
    ASSERT_NE(engine::UiLayout::load(env.h.engine(), "ui/UI_Offer"), nullptr);
    engine::UiDriver ui{env.h.engine()};
    env.h.step();
    // Called for its effect alone: whatever the services set up is in place before the shared
    // checker is read and replaced below.
    EconomyServices::Get();
    Running r(env);
    SalesChecker* before = SalesChecker::Instance();
    SalesChecker::SetInstance(&r.sales);
    r.set(sale<CategoryDiscountSale>(CategoryDiscountSaleParams{ShopCategory::Resources, 0.5f}));

    PanelShop* shop = PanelShop::Instance();
    ASSERT_NE(shop, nullptr);
    shop->SalesGroopChoose();
    ASSERT_TRUE(ui.active("SceneOffer/Shop/Panel"));
    ASSERT_EQ(shop->Listed().front()->type, ShopItemType::ITEM);
    EXPECT_TRUE(ui.active("SceneOffer/Shop/Panel/ItemsTab/SaleMark"));
    EXPECT_NE(ui.text("SceneOffer/Shop/Panel/SaleMarks"), "");
    // The first item entry is 50 wood for 30 gold, a Resources entry: half price.
    EXPECT_TRUE(ui.active("SceneOffer/Shop/Panel/Rows/Row0/Sale"));
    EXPECT_EQ(ui.text("SceneOffer/Shop/Panel/Rows/Row0/Sale"), "-50%");
    ASSERT_TRUE(ui.click("SceneOffer/Shop/Panel/Rows/Row0")) << ui.lastError();
    // The clicked row now shows its sale price, 30 * 0.5 = 15. A discount pays nothing extra, so
    // the quantity ribbon stays hidden.
    EXPECT_TRUE(ui.active("SceneOffer/Shop/Panel/NewPrice"));
    EXPECT_EQ(ui.text("SceneOffer/Shop/Panel/NewPrice"), "15");
    EXPECT_FALSE(ui.active("SceneOffer/Shop/Panel/NewQuantity"));

    // A sale on the gold packs opens the gold page; ribbons name the best packs.
    auto gold = sale<CategoryBonusSale>(CategoryBonusSaleParams{ShopCategory::GOLD, 1.5f});
    // The start and duration matter because SaleCheck tests them: the sale runs from midnight to
    // 01:00, so the check at 00:30 finds it running and sets the type to gold. Until that check
    // the button still opens the item page.
    gold->StartTime = engine::DateTime::fromParts(2026, 1, 1);
    gold->Duration = 3600;
    r.set(std::move(gold));
    shop->SalesGroopChoose();
    EXPECT_EQ(shop->Listed().front()->type, ShopItemType::ITEM) << "the sale type comes from the sales check";
    r.sales.SaleCheck(engine::DateTime::fromParts(2026, 1, 1, 0, 30));
    shop->SalesGroopChoose();
    EXPECT_EQ(shop->Listed().front()->type, ShopItemType::GOLD);
    EXPECT_FALSE(ui.active("SceneOffer/Shop/Panel/ItemsTab/SaleMark"));
    // Proves that the loop met at least one ribbon; without it a page with no ribbons would pass
    // unnoticed.
    bool ribbon = false;
    for (int i = 0; i < int(shop->Listed().size()); ++i)
        if (shop->Listed()[i]->ribbon != ShopRibbon::NONE) {
            ribbon = true;
            EXPECT_TRUE(ui.active("SceneOffer/Shop/Panel/Rows/Row" + std::to_string(i) + "/Ribbon"));
        }
    EXPECT_TRUE(ribbon) << "the shipped gold page has a best pack";
    shop->Hide();
    // r is local to this test, so the shared pointer has to leave its checker before r is
    // destroyed.
    SalesChecker::SetInstance(before);
    ShopCollection::SetShared(nullptr);
}

} // namespace
