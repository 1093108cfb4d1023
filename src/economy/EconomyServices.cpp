#include "economy/EconomyServices.h"

#include "core/DoOnMainThread.h"
#include "core/RewardPayout.h"
#include "economy/GamePayoutSession.h"
#include "economy/ShopCollection.h"
#include "economy/ShopItemScreenActions.h"
#include "flow/DataFiles.h"
#include "items/ItemScreenActions.h"

namespace {

NewShopPacks shippedPacks() {
    auto packs = NewShopPacks::LoadFromTextAsset("data/new_shop");
    return packs ? std::move(*packs) : NewShopPacks{};
}

/// The games service's rewards go through the payout path like every other payment.
struct GoodsPayout final : RewardPayout {
    bool Pay(Currency currency, int amount, std::string_view reason) override {
        const std::vector<ShopTemplateActionsMoney> money{
            {std::string(CurrencyName(currency)), currency, amount, false}};
        return BuyHelper::Buy(nullptr, &money, nullptr, currency,
                              {PlayerAction::From::None, std::string(reason)});
    }
};

} // namespace

EconomyServices::EconomyServices(const std::filesystem::path& folder, NewShopPacks packs)
    : rewards(folder), store(folder, NewShop::Products(packs)), newShop(std::move(packs), store, rewards) {
    rewards.Init();
    store.SetListener([this](const std::string& product) { newShop.Grant(product); });
}

EconomyServices& EconomyServices::Get() {
    static EconomyServices services(DataFiles::Root(), shippedPacks());
    return services;
}

void RegisterEconomyComponents() {
    static GamePayoutSession session;
    static GoodsPayout payout;
    static ShopItemScreenActions shopHooks;
    PayoutSession::Install(&session);
    RewardPayout::Install(&payout);
    ItemScreenActions::Install(&shopHooks);
}
