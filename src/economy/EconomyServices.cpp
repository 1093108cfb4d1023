/*
 * Builds the long-lived economy objects and wires them to each other and to the rest of the game.
 * The catalogues are read from data files, the services are constructed from them, and several are
 * then published through their own SetInstance. Products the store delivers come back through one
 * listener, which hands them to the menu pack, the offers or the new shop. The first Get makes
 * everything, while Existing lets callers such as the save hook look without making it.
 */
#include "economy/EconomyServices.h"

#include "core/DoOnMainThread.h"
#include "core/RewardPayout.h"
#include "economy/DailyRewardWindow.h"
#include "economy/EconomyWindows.h"
#include "economy/GachaWindows.h"
#include "economy/MenuOffer.h"
#include "economy/OfferWindow.h"
#include "economy/ShopCollection.h"
#include "economy/ShopItemScreenActions.h"
#include "base/CreatureNames.h"
#include "base/DataFiles.h"
#include "base/PlayerPets.h"
#include "base/SaveSideFiles.h"
#include "items/ItemScreenActions.h"
#include "player/MyPlayer.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"

#include <random>

namespace {

// A pack list that does not load becomes an empty one, so the services can still be built.
NewShopPacks shippedPacks() {
    auto packs = NewShopPacks::LoadFromTextAsset("data/new_shop");
    return packs ? std::move(*packs) : NewShopPacks{};
}

/// The games service's rewards go through the payout path like every other payment.
struct GoodsPayout final : RewardPayout {
    bool Pay(Currency currency, int amount, std::string_view reason) override {
        // The payment is written as a money list with one entry, and the caller gets whatever
        // result BuyHelper::Buy returns.
        const std::vector<ShopTemplateActionsMoney> money{
            {std::string(CurrencyName(currency)), currency, amount, false}};
        return BuyHelper::Buy(nullptr, &money, nullptr, currency,
                              {PlayerAction::From::None, std::string(reason)});
    }
};

std::shared_ptr<const SalesCollection> shippedSales() {
    engine::Engine* e = engine::Engine::current();
    // Without a running engine or without the file the pointer stays null, and SalesChecker is
    // then constructed with a null catalogue.
    const auto text = e ? e->assets().text("data/sales") : nullptr;
    std::shared_ptr<const SalesCollection> sales;
    if (text) sales = SalesChecker::LoadCatalogue(*text);
    return sales;
}

EssencesCollection shippedBonuses() {
    auto events = EssencesCollection::LoadFromTextAsset("data/essenses");
    return events ? std::move(*events) : EssencesCollection{};
}

/// The store sells the new shop's packs, the real-money offers and the menu's pack.
std::vector<StoreItem> storeProducts(const NewShopPacks& packs) {
    auto products = NewShop::Products(packs);
    if (const auto catalogue = OffersCollections::Shared()) {
        auto add = [&](const Offer& o) {
            // Only offers priced in real money become store products; those in other currencies
            // are passed over.
            if (o.Currency == Currency::REAL) products.push_back({o.Name, o.Cost, true});
        };
        for (const auto& o : catalogue->CommonDateOffers)
            add(*o);
        for (const auto& o : catalogue->Subscriptions)
            add(*o);
        for (const auto& list : catalogue->AutoOfferLists)
            for (const auto& o : list->IndividualAutoOffers)
                add(*o);
    }
    // Added outside the catalogue test, so the menu's pack is on sale even when there is no offers
    // catalogue.
    products.push_back({std::string(MenuOfferPack::kProduct), 4.99f, true});
    return products;
}

float uniformDraw(float lo, float hi) {
    static std::mt19937 random{std::random_device{}()};
    // Written as a negation so that equal bounds, reversed bounds and NaN all return lo instead of
    // reaching the distribution, which needs a proper range.
    if (!(hi > lo)) return lo;
    // The distribution leaves out its upper end, so the bound is moved to the next float above hi
    // to let hi itself be drawn.
    return std::uniform_real_distribution<float>(lo, std::nextafter(hi, hi + 1))(random);
}

} // namespace

OfferChecker::Player GameOfferPlayer() {
    return {[](const std::string& item) { return MyPlayer::instance().items.GetItemCountByTemplateId(item); },
            [](const std::string& creature) { return PlayerPets::Current().OwnsCreature(creature); }};
}

// Members are built in the order the class declares them, and this list depends on it. The packs
// are read for the store before they are moved into newShop, and newShop and offerPurchases are
// given objects that must already exist. Reordering the declarations would break both.
EconomyServices::EconomyServices(const std::filesystem::path& folder, NewShopPacks packs)
    : rewards(folder), store(folder, storeProducts(packs)), newShop(std::move(packs), store, rewards),
      sales(shippedSales(), folder, GameNetworkNow, uniformDraw),
      bonuses(shippedBonuses(), GameNetworkNow,
              [](const std::string& name) { return CreatureNames::Is(name); }),
      offers(OffersCollections::Shared(), GameNetworkNow, uniformDraw, GameOfferPlayer()),
      offerPurchases(offers, rewards, store) {
    EssencesBonusManager::SetInstance(&bonuses);
    rewards.Init();
    SalesChecker::SetInstance(&sales);
    OfferChecker::SetInstance(&offers);
    OfferPurchases::SetInstance(&offerPurchases);
    offers.Init();
    store.SetListener([this](const std::string& product) {
        // The menu's pack is matched by its product name first; the offers then get the product,
        // and whatever they do not grant falls to the new shop.
        if (product == MenuOfferPack::kProduct)
            MenuOfferPack::Grant(rewards);
        else if (!offerPurchases.GrantStorePurchase(product))
            newShop.Grant(product);
    });
}

namespace {
EconomyServices* g_made = nullptr;
}

EconomyServices& EconomyServices::Get() {
    // Made once, on the first call. The pointer is set only after construction ends, so Existing
    // still returns null while the constructor runs, and code called from the constructor must not
    // call Get again.
    static EconomyServices services(DataFiles::Root(), shippedPacks());
    g_made = &services;
    return services;
}

EconomyServices* EconomyServices::Existing() {
    return g_made;
}

void RegisterEconomyComponents() {
    // Both hooks are static so that the installed addresses stay valid after this function
    // returns.
    static GoodsPayout payout;
    static ShopItemScreenActions shopHooks;
    RewardPayout::Install(&payout);
    ItemScreenActions::Install(&shopHooks);
    SaveSideFiles::Installed().sales = [] {
        // Saving must not create the services: if nothing has made them yet, there are no sales or
        // offers to write.
        if (EconomyServices* s = EconomyServices::Existing()) {
            s->sales.SaveAllSales();
            s->offers.SaveAllOffers();
        }
    };
    RegisterEconomyWindows();
    RegisterOfferWindows();
    RegisterGachaWindows();
    RegisterDailyRewardWindow();
}
