#include "OfferFixture.h"

#include "core/Localization.h"
#include "core/WorldEvents.h"
#include "economy/EconomyServices.h"
#include "economy/MenuOffer.h"
#include "economy/NewShopWindow.h"
#include "economy/NoAdsOffer.h"
#include "economy/OfferScroll.h"
#include "economy/OfferWindow.h"
#include "game/GameComponents.h"

#include "engine/objects/GameObject.h"
#include "engine/render/GlBackend.h"
#include "engine/render/Renderer.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/UiDriver.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiSystem.h"

#include "support/LanguageRestore.h"
#include "support/LayoutCheck.h"
#include "support/TestWindow.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

namespace {

/// The game's offer overlay over the shipped catalogue, its engine on the scripted clock.
struct WindowEnv : OfferEnv {
    engine::UiDriver ui{h.engine()};
    EconomyServices& s = EconomyServices::Get();

    WindowEnv() {
        RegisterGameComponents();
        PayoutSession::Install(&island);
        engine::UiSystem::of(h.engine()).setScreenSize({1280, 720});
        s.offers = std::move(*engineFor(OffersCollections::LoadFromTextAsset("data/offer")));
        s.offers.Init();
        while (s.rewards.PendingCount() > 0)
            s.rewards.ClaimReward();
        island.items.clear();
        EXPECT_NE(engine::UiLayout::load(h.engine(), "ui/UI_Offer"), nullptr);
        h.step();
    }
    ~WindowEnv() {
        if (PanelOfferBuy* w = PanelOfferBuy::Instance()) w->Hide();
        // The scripted engine reads this fixture's clock: the game's own takes its place again.
        s.offers =
            OfferChecker(OffersCollections::Shared(), GameNetworkNow, [](float lo, float) { return lo; }, {});
    }
    static std::string at(const std::string& path) { return "SceneOffer/" + path; }
    void claimReward() {
        h.step();
        ASSERT_TRUE(ui.active(at("Reward/Panel")));
        ASSERT_TRUE(ui.click(at("Reward/Panel/GetButton"))) << ui.lastError();
        h.step();
    }
};

TEST(OfferTimer, CountdownsReadAsTotalHoursMinutesAndSeconds) {
    const struct {
        double seconds;
        const char* text;
    } cases[] = {{0, "00:00:00"},
                 {-5, "00:00:00"},
                 {7 * 3600 + 5 * 60 + 9, "07:05:09"},
                 {5 * 86400 + 3 * 3600 + 1, "123:00:01"},
                 {59.9, "00:00:59"}};
    for (const auto& c : cases)
        EXPECT_EQ(TimerFormat(c.seconds), c.text) << c.seconds;
    EXPECT_EQ(OfferLayoutPosition("Common"), 0);
    EXPECT_EQ(OfferLayoutPosition("Common_Dino"), 12);
    EXPECT_EQ(OfferLayoutPosition("Nope"), -1);
}

// The way a player takes through the offer window: it opens on the offer asked for, the arrows
// and the list move through the presented offers, a gold offer is bought and claimed, a card is
// bought with real money and its interval claimed, and a video is watched for gold.
TEST(OfferWindow, APlayerBuysClaimsAndWatchesThroughTheWindow) {
    WindowEnv env;
    FakeAds ads;
    AdsFrontEnd::Install(&ads);
    OfferChecker& offers = env.s.offers;
    EXPECT_EQ(names(offers.PresentedOffers()),
              (std::vector<std::string>{"offer_watch_ads", "offer_resources_sp", "offer_noads",
                                        "offer_dividends"}));
    PanelOfferBuy* window = PanelOfferBuy::Instance();
    ASSERT_NE(window, nullptr);

    // The island's offer button opens the window on the first offer; the list picks another.
    env.h.step();
    EXPECT_TRUE(env.ui.active(env.at("OfferButton/Button/New")));
    ASSERT_TRUE(env.ui.click(env.at("OfferButton/Button"))) << env.ui.lastError();
    ASSERT_TRUE(env.ui.active(env.at("Offers/Panel")));
    EXPECT_EQ(offers.SelectedOffer()->Name, "offer_watch_ads");
    ASSERT_TRUE(env.ui.click(env.at("Offers/Panel/List/Offer1"))) << env.ui.lastError();
    env.h.step();
    EXPECT_EQ(offers.SelectedOffer()->Name, "offer_resources_sp");
    EXPECT_EQ(env.ui.text(env.at("Offers/Panel/Layout")), "Resourse_SP_001");
    EXPECT_TRUE(env.ui.active(env.at("Offers/Panel/Boxes/Box2")));
    EXPECT_FALSE(env.ui.active(env.at("Offers/Panel/Boxes/Box3")));
    EXPECT_EQ(env.ui.text(env.at("Offers/Panel/Timer")), "12:00:00");
    EXPECT_NE(env.ui.text(env.at("Offers/Panel/BuyButton/Label")).find("150"), std::string::npos);
    EXPECT_TRUE(env.ui.active(env.at("Offers/Panel/OldCost")));

    // Not enough gold: nothing is taken; with the gold the goods reach the reward window.
    Balance::golds(149);
    ASSERT_TRUE(env.ui.click(env.at("Offers/Panel/BuyButton"))) << env.ui.lastError();
    EXPECT_EQ(Balance::golds(), 149);
    EXPECT_FALSE(env.ui.text(env.at("Offers/Panel/Status")).empty());
    // The prompt asks first; going to the shop puts the offer window away.
    ASSERT_TRUE(env.ui.active(env.at("GoToShop/Panel")));
    EXPECT_EQ(env.ui.text(env.at("GoToShop/Panel/Box/Message")), Localization::GetText("#NotEnoughGold"));
    ASSERT_TRUE(env.ui.click(env.at("GoToShop/Panel/Box/SwitchToShop"))) << env.ui.lastError();
    ASSERT_TRUE(env.ui.active(env.at("Shop/Panel"))) << "the shop opens on its gold page";
    EXPECT_FALSE(window->IsOpen());
    ASSERT_TRUE(env.ui.click(env.at("Shop/Panel/Close"))) << env.ui.lastError();
    window->Show("offer_resources_sp");
    env.h.step();
    Balance::golds(150);
    ASSERT_TRUE(env.ui.click(env.at("Offers/Panel/BuyButton"))) << env.ui.lastError();
    EXPECT_EQ(Balance::golds(), 0);
    env.claimReward();
    EXPECT_EQ(env.island.items,
              (std::vector<std::pair<std::string, int>>{{"Wood", 100}, {"Stone", 100}, {"Iron", 20}}));

    // The arrows and the list.
    ASSERT_TRUE(env.ui.click(env.at("Offers/Panel/Next"))) << env.ui.lastError();
    EXPECT_EQ(offers.SelectedOffer()->Name, "offer_noads");
    ASSERT_TRUE(env.ui.click(env.at("Offers/Panel/Prev"))) << env.ui.lastError();
    ASSERT_TRUE(env.ui.click(env.at("Offers/Panel/Prev"))) << env.ui.lastError();
    EXPECT_EQ(offers.SelectedOffer()->Name, "offer_watch_ads");
    EXPECT_FALSE(env.ui.interactable(env.at("Offers/Panel/Prev")));

    // A video for gold.
    EXPECT_TRUE(env.ui.active(env.at("Offers/Panel/WatchButton")));
    EXPECT_FALSE(env.ui.active(env.at("Offers/Panel/BuyButton")));
    ASSERT_TRUE(env.ui.click(env.at("Offers/Panel/WatchButton"))) << env.ui.lastError();
    ASSERT_EQ(ads.shown, (std::vector<std::string>{"offer_watch_ads"}));
    EXPECT_TRUE(env.s.offerPurchases.RewardedVideoFinished("offer_watch_ads"));
    env.claimReward();
    EXPECT_EQ(Balance::golds(), 50);
    env.h.step();
    EXPECT_FALSE(env.ui.interactable(env.at("Offers/Panel/WatchButton"))) << "the pause after a view";

    // The card for real money through the store's dialog, then its first interval's claim.
    ASSERT_TRUE(env.ui.click(env.at("Offers/Panel/List/Offer3"))) << env.ui.lastError();
    EXPECT_EQ(offers.SelectedOffer()->Name, "offer_dividends");
    env.h.step();
    EXPECT_TRUE(env.ui.active(env.at("Offers/Panel/TimerEndless"))) << "a subscription has no end";
    ASSERT_TRUE(env.ui.click(env.at("Offers/Panel/BuyButton"))) << env.ui.lastError();
    env.h.step();
    ASSERT_TRUE(env.ui.active(env.at("StorePurchase/Panel")));
    ASSERT_TRUE(env.ui.click(env.at("StorePurchase/Panel/Pay"))) << env.ui.lastError();
    env.h.step();
    env.claimReward();
    EXPECT_EQ(Balance::crystalEgg(), 30);
    EXPECT_TRUE(offers.Bought("offer_dividends"));
    env.h.step();
    ASSERT_TRUE(env.ui.active(env.at("Offers/Panel/ClaimButton")));
    EXPECT_TRUE(env.ui.active(env.at("Offers/Panel/Interval")));
    ASSERT_TRUE(env.ui.click(env.at("Offers/Panel/ClaimButton"))) << env.ui.lastError();
    env.claimReward();
    EXPECT_EQ(Balance::crystalEgg(), 40);
    env.h.step();
    EXPECT_FALSE(env.ui.interactable(env.at("Offers/Panel/ClaimButton")));
    EXPECT_TRUE(env.ui.active(env.at("Offers/Panel/ClaimButton/Disabled")));

    ASSERT_TRUE(env.ui.click(env.at("Offers/Panel/Close"))) << env.ui.lastError();
    EXPECT_FALSE(env.ui.active(env.at("Offers/Panel")));
    AdsFrontEnd::Install(nullptr);
}

// The list keeps a few views and binds them to the entries in view: scrolling to an offer puts
// the one before it at the top, within the list's ends.
TEST(OfferList, ScrollingPutsTheOfferBeforeTheChosenOneAtTheTop) {
    WindowEnv env;
    engine::GameObject* list = env.h->createObject("List");
    std::vector<OfferBox*> boxes;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* view = env.h->createObject("View" + std::to_string(i));
        view->transform().setParent(&list->transform());
        boxes.push_back(view->addComponent<OfferBox>());
    }
    auto* scroll = list->addComponent<OfferScroll>();
    std::vector<OfferModel> models(10);
    for (int i = 0; i < 10; ++i) {
        models[std::size_t(i)].Name = "offer" + std::to_string(i);
        models[std::size_t(i)].Index = i;
    }
    scroll->UpdateOffers(models);
    const struct {
        int num, first;
    } cases[] = {{5, 4}, {0, 0}, {1, 0}, {9, 7}, {8, 7}};
    for (const auto& c : cases) {
        scroll->ScrollTo(c.num);
        EXPECT_EQ(scroll->First(), c.first) << c.num;
        EXPECT_EQ(boxes[0]->Name, "offer" + std::to_string(c.first)) << c.num;
        EXPECT_EQ(boxes[2]->Index, c.first + 2) << c.num;
    }
    // Fewer entries than views: the spare views hide, and the view stays at the top.
    scroll->UpdateOffers({models[0], models[1]});
    EXPECT_EQ(scroll->First(), 0);
    EXPECT_TRUE(boxes[1]->gameObject().activeSelf());
    EXPECT_FALSE(boxes[2]->gameObject().activeSelf());
}

// The window's list shows each offer's picture with its text, frames the selected offer in gold
// and marks the ones never looked at.
TEST(OfferList, EachOfferShowsItsPictureAndTheSelectedOneIsFramed) {
    WindowEnv env;
    PanelOfferBuy::Instance()->Show("");
    env.h.frames(4);
    const auto box = [&](int i) { return env.at("Offers/Panel/List/Offer" + std::to_string(i)); };
    const auto contour = [&](int i) { return env.ui.find(box(i))->getComponent<engine::UiImage>()->colour(); };
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(env.ui.active(box(i) + "/Picture")) << "offer " << i << " has its picture";
        EXPECT_FALSE(env.ui.text(box(i) + "/Label").empty());
    }
    EXPECT_FALSE(env.ui.active(box(0) + "/New")) << "the window opened on it";
    EXPECT_TRUE(env.ui.active(box(2) + "/New"));
    const glm::vec4 gold = contour(0);
    EXPECT_NE(gold, contour(1));
    ASSERT_TRUE(env.ui.click(box(2))) << env.ui.lastError();
    env.h.step();
    EXPECT_EQ(env.s.offers.SelectedOffer()->Name, "offer_noads");
    EXPECT_EQ(contour(2), gold);
    EXPECT_NE(contour(0), gold);
    EXPECT_FALSE(env.ui.active(box(2) + "/New"));
}

// The mystery pack shows its sack instead of its goods and lists what it may hold; the
// subscription explains itself; the packs button leads to the featured packs.
TEST(SpecialOffers, TheMysteryPackTheSubscriptionsInfoAndTheWayToThePacks) {
    LanguageRestore language;
    WindowEnv env;
    Localization::instance().SetLanguage("EN", false);
    env.advance(1801); // the mystery pack comes half an hour into the game
    env.s.offers.CheckOffers();
    const auto presented = names(env.s.offers.PresentedOffers());
    ASSERT_NE(std::find(presented.begin(), presented.end(), "offer_mystery"), presented.end());

    const std::string panel = env.at("Offers/Panel");
    PanelOfferBuy::Instance()->Show("offer_mystery");
    env.h.frames(2);
    EXPECT_EQ(env.ui.text(panel + "/Layout"), "Art_PigInPoke");
    ASSERT_TRUE(env.ui.active(panel + "/PigInPoke"));
    EXPECT_FALSE(env.ui.active(panel + "/Boxes/Box0")) << "its goods stay a mystery";
    EXPECT_FALSE(env.ui.active(panel + "/SubscriptionButton"));
    env.h.runRealSeconds(0.5);
    int twinkling = 0;
    for (int i = 0; i < 5; ++i)
        twinkling += env.ui.active(panel + "/PigInPoke/Stars/Star" + std::to_string(i));
    EXPECT_GE(twinkling, 1) << "the stars twinkle while the game is paused";
    ASSERT_TRUE(env.ui.click(panel + "/PigInPoke/ShowInfo")) << env.ui.lastError();
    const std::string info = panel + "/PigInPoke/Info";
    ASSERT_TRUE(env.ui.active(info));
    EXPECT_TRUE(env.ui.active(info + "/Row3"));
    EXPECT_FALSE(env.ui.active(info + "/Row4"));
    EXPECT_NE(env.ui.text(info + "/Row0/Label").find("600"), std::string::npos) << "the gold";
    EXPECT_NE(env.ui.text(info + "/Row2/Label").find("40"), std::string::npos) << "the iron";
    engine::UiLayoutCheckOptions modal;
    modal.modal = {panel};
    modal.onTop = {info};
    std::string faults = test_support::layoutFaults(env.h, "mystery pack contents", modal);
    EXPECT_TRUE(faults.empty()) << faults;
    ASSERT_TRUE(env.ui.click(info + "/Close")) << env.ui.lastError();
    EXPECT_FALSE(env.ui.active(info));

    // Bought, it pays one of its goods, drawn by weight.
    Balance::golds(250);
    ASSERT_TRUE(env.ui.click(panel + "/BuyButton")) << env.ui.lastError();
    EXPECT_EQ(Balance::golds(), 0);
    env.claimReward();
    EXPECT_EQ(env.island.items, (std::vector<std::pair<std::string, int>>{{"Iron", 40}}))
        << "the low draw takes the first weighted good, items before money";
    EXPECT_EQ(Balance::golds() + Balance::crystalEgg(), 0);

    PanelOfferBuy::Instance()->Show("offer_dividends");
    env.h.frames(2);
    EXPECT_FALSE(env.ui.active(panel + "/PigInPoke"));
    ASSERT_TRUE(env.ui.active(panel + "/SubscriptionButton"));
    ASSERT_TRUE(env.ui.click(panel + "/SubscriptionButton")) << env.ui.lastError();
    const std::string sub = panel + "/SubscriptionInfo/Panel";
    ASSERT_TRUE(env.ui.active(sub));
    EXPECT_NE(env.ui.text(sub + "/Text").find("30 crystal eggs"), std::string::npos);
    modal.onTop = {sub};
    faults = test_support::layoutFaults(env.h, "subscription info", modal);
    EXPECT_TRUE(faults.empty()) << faults;
    ASSERT_TRUE(env.ui.click(sub + "/Close")) << env.ui.lastError();

    ASSERT_TRUE(env.ui.click(panel + "/Packs")) << env.ui.lastError();
    env.h.step();
    EXPECT_FALSE(env.ui.active(panel));
    ASSERT_TRUE(env.ui.active(env.at("NewShop/Panel")));
    EXPECT_EQ(NewShopWindow::Instance()->lastOpenedTab, NewShopTabEnum::FEATURED);
    NewShopWindow::Instance()->Close();
}

// While adverts are shown and one is loaded, every ADS_TIMER seconds of play the panel counts
// ADS_TIMER_SHOW seconds down to the advert; its button opens the ads removal offer; bought,
// the countdown stops.
TEST(NoAdsOffer, TheCountdownRunsOnlyWithAnAdvertLoadedAndEndsWithTheRemoval) {
    WindowEnv env;
    FakeAds ads;
    AdsFrontEnd::Install(&ads);
    const std::string panel = env.at("NoAdsOffer/Panel");
    const auto seconds = [&](double s) { env.h.frames(int(s * 50 + 0.5), 0.02); };
    seconds(200);
    EXPECT_FALSE(env.ui.active(panel)) << "no advert loaded: no countdown";
    EXPECT_TRUE(ads.interstitials.empty());

    ads.interstitial = true;
    seconds(1); // the check that runs each second sees the advert
    seconds(179.5);
    EXPECT_FALSE(env.ui.active(panel));
    seconds(1);
    ASSERT_TRUE(env.ui.active(panel));
    EXPECT_EQ(env.ui.text(panel + "/Text"), Localization::GetText("#AdStartedIn") + " 5");
    seconds(1);
    EXPECT_EQ(env.ui.text(panel + "/Text"), Localization::GetText("#AdStartedIn") + " 4");
    seconds(3);
    EXPECT_TRUE(ads.interstitials.empty());
    seconds(1);
    EXPECT_EQ(ads.interstitials, (std::vector<std::string>{"No Ads Offer"}));
    EXPECT_FALSE(env.ui.active(panel));

    // The next countdown: the button leads to the ads removal.
    seconds(181);
    ASSERT_TRUE(env.ui.active(panel));
    ASSERT_TRUE(env.ui.click(panel + "/NoAds")) << env.ui.lastError();
    ASSERT_TRUE(env.ui.active(env.at("Offers/Panel")));
    EXPECT_EQ(env.s.offers.SelectedOffer()->Name, NoAdsOffer::kNoAdsOffer);
    PanelOfferBuy::Instance()->Hide();
    Balance::noAds(true);
    WorldEvents::BuyItemEnd();
    EXPECT_FALSE(env.ui.active(panel));
    seconds(400);
    EXPECT_FALSE(env.ui.active(panel));
    EXPECT_EQ(ads.interstitials.size(), 1u);
    AdsFrontEnd::Install(nullptr);
}

// The window does not open while only subscriptions are presented or without network time.
TEST(OfferWindow, TheWindowStaysClosedWithoutTimedOrAutomaticOffers) {
    WindowEnv env;
    OfferChecker& offers = env.s.offers;
    env.clock.reset();
    PanelOfferBuy::Instance()->Show("");
    EXPECT_FALSE(env.ui.active(env.at("Offers/Panel")));
    env.clock = engine::DateTime::fromParts(2026, 5, 1, 12);
    Balance::noAds(true);
    offers.ActiveAutoOffers.clear();
    offers.CurrentTimedOffers.clear();
    offers.CachedAutoOfferLists.clear();
    offers.CachedTimedOffers.clear();
    offers.CheckOffers();
    EXPECT_EQ(names(offers.PresentedOffers()), (std::vector<std::string>{"offer_dividends"}));
    PanelOfferBuy::Instance()->Show("");
    EXPECT_FALSE(env.ui.active(env.at("Offers/Panel")));
}

// The menu's pack: its price once the store knows it, the purchase through the store, and a
// claim in the menu that pays the gold and eggs at once (no records, no save) while the sword
// and the lion wait for an island. Another product's completion leaves the window open.
TEST(MenuOffer, TheMenuPackIsBoughtAndItsMoneyPaidInTheMenu) {
    WindowEnv env;
    env.island.island = false;
    MenuOffer* menu = MenuOffer::Instance();
    ASSERT_NE(menu, nullptr);
    menu->Open();
    env.h.step();
    EXPECT_EQ(env.ui.text(env.at("MenuOffer/Panel/Buy/Label")), "4.99");
    WorldEvents::BuyItem("gold_pack_small");
    EXPECT_TRUE(env.ui.active(env.at("MenuOffer/Panel")));

    Balance::golds(5);
    ASSERT_TRUE(env.ui.click(env.at("MenuOffer/Panel/Buy"))) << env.ui.lastError();
    env.h.step();
    ASSERT_TRUE(env.ui.click(env.at("StorePurchase/Panel/Pay"))) << env.ui.lastError();
    env.h.step();
    env.h.step();
    EXPECT_FALSE(env.ui.active(env.at("MenuOffer/Panel")));
    const std::size_t records = env.log.records.size();
    env.claimReward();
    EXPECT_EQ(Balance::golds(), 1005);
    EXPECT_EQ(Balance::crystalEgg(), 300);
    EXPECT_EQ(env.log.records.size(), records);
    EXPECT_EQ(env.island.saves, 0);
    EXPECT_EQ(env.s.rewards.PendingCount(), 1u) << "the sword and the lion wait for an island";
    env.island.island = true; // an island loads: the window shows the rest again
    env.claimReward();
    EXPECT_EQ(env.island.items, (std::vector<std::pair<std::string, int>>{{"CrystallSword", 1}}));
}

// The offer window on every kind of offer the catalogue presents, held to the layout check at
// the three window sizes: on top of everything, taking every tap.
TEST(OfferWindowLayout, EveryPresentedOfferLaysOutCleanlyAtEverySize) {
    LanguageRestore language;
    WindowEnv env;
    Localization::instance().SetLanguage("EN", false);
    engine::UiLayoutCheckOptions modal;
    modal.modal = {env.at("Offers/Panel")};
    std::vector<std::string> names;
    for (const auto& offer : env.s.offers.PresentedOffers())
        names.push_back(offer->Name);
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        PanelOfferBuy::Instance()->Show(name);
        env.h.frames(2);
        ASSERT_TRUE(env.ui.active(env.at("Offers/Panel"))) << name;
        const std::string faults = test_support::layoutFaults(env.h, "offer " + name, modal);
        EXPECT_TRUE(faults.empty()) << faults;
    }
    PanelOfferBuy::Instance()->Hide();
}

// The window drawn through a real GL context (skipped without a display); the pictures go to
// "offer-screens/" under the working folder for a person to look at. The goods, the price and
// the list carry drawn text.
TEST(OfferWindowWindowed, TheOfferWindowAndTheMenuPackDraw) {
    std::string whyNot;
    auto window = test_support::openTestWindow(1280, 720, whyNot);
    if (!window) GTEST_SKIP() << whyNot;
    LanguageRestore language;
    engine::Renderer renderer(std::make_unique<engine::GlBackend>());
    WindowEnv env;
    Localization::instance().SetLanguage("EN", false);
    renderer.setUiDrawList(&engine::UiSystem::of(env.h.engine()).drawList());
    const auto shoot = [&](const std::string& name) {
        env.h.step();
        env.h.step();
        engine::Image shot;
        renderer.requestScreenshot([&](const engine::Image& i) { shot = i; });
        renderer.renderFrame();
        const auto dir = std::filesystem::current_path() / "offer-screens";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(engine::Screenshot::writePng(shot, dir / (name + ".png")));
        return shot;
    };
    const auto drawn = [&](const engine::Image& img, const std::string& path) {
        const glm::vec2 c = env.ui.position(env.at(path));
        std::set<std::uint32_t> seen;
        for (int y = 720 - int(c.y) - 8; y < 720 - int(c.y) + 8; ++y)
            for (int x = int(c.x) - 40; x < int(c.x) + 40; ++x) {
                const std::uint8_t* p = &img.rgba[(std::size_t(y) * 1280 + std::size_t(x)) * 4];
                seen.insert(std::uint32_t(p[0]) << 16 | std::uint32_t(p[1]) << 8 | p[2]);
            }
        return seen.size();
    };
    PanelOfferBuy::Instance()->Show("offer_resources_sp");
    const engine::Image offer = shoot("offer_window");
    EXPECT_GT(drawn(offer, "Offers/Panel/Boxes/Box0/Label"), 2u);
    EXPECT_GT(drawn(offer, "Offers/Panel/BuyButton/Label"), 2u);
    EXPECT_GT(drawn(offer, "Offers/Panel/List/Offer0/Label"), 2u);
    PanelOfferBuy::Instance()->Show("offer_dividends");
    shoot("offer_card");
    ASSERT_TRUE(env.ui.click(env.at("Offers/Panel/SubscriptionButton"))) << env.ui.lastError();
    shoot("offer_subscription_info");
    ASSERT_TRUE(env.ui.click(env.at("Offers/Panel/SubscriptionInfo/Panel/Close"))) << env.ui.lastError();
    env.advance(1801);
    env.s.offers.CheckOffers();
    PanelOfferBuy::Instance()->Show("offer_mystery");
    env.h.runRealSeconds(0.6);
    const engine::Image mystery = shoot("offer_mystery");
    EXPECT_GT(drawn(mystery, "Offers/Panel/PigInPoke/Sack"), 4u) << "the sack's picture";
    ASSERT_TRUE(env.ui.click(env.at("Offers/Panel/PigInPoke/ShowInfo"))) << env.ui.lastError();
    shoot("offer_mystery_contents");
    PanelOfferBuy::Instance()->Hide();
    MenuOffer::Instance()->Open();
    const engine::Image menu = shoot("menu_offer");
    EXPECT_GT(drawn(menu, "MenuOffer/Panel/Buy/Label"), 2u);
}

} // namespace
