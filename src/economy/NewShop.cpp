/*
 * Sells the packs of the new shop and pays them out. Listed and CanBuy decide what is on offer,
 * Buy opens a transaction in the store, and Grant later turns the paid product into goods in the
 * reward window. Whether a buy-once pack is used up is read from the store's journal each time, so
 * the shop keeps no record of its own.
 */
#include "economy/NewShop.h"

#include "core/XmlTable.h"
#include "base/ItemEnums.h"
#include "items/Balance.h"
#include "services/Analytics.h"

#include <algorithm>

std::optional<NewShopPacks> NewShopPacks::LoadFromTextAsset(std::string_view path) {
    return readXmlTableAsset<NewShopPacks>(path);
}

const NewShopPack* NewShopPacks::Find(std::string_view sku) const {
    for (const auto& p : packs)
        if (p.sku == sku) return &p;
    return nullptr;
}

int NewShopPack::TotalAmount(int amount) const {
    if (!IsCurrencyPack() || bonusPercent == 0) return amount;
    // In whole hundredths, so 10 % of 105 is 10.5 and rounds up to 11 without float error.
    const long long hundredths = (long long)bonusPercent * amount;
    // Adding 99 before the division rounds up: 1050 + 99 gives 11, while an exact 7500 gives 75. A
    // negative product needs no such step, as integer division already cuts towards zero.
    return amount + int((hundredths + (hundredths > 0 ? 99 : 0)) / 100);
}

std::vector<ShopTemplateActionsMoney> NewShopPack::PaidMoney() const {
    std::vector<ShopTemplateActionsMoney> paid = money;
    for (auto& m : paid)
        m.amount = TotalAmount(m.amount);
    return paid;
}

NewShop::NewShop(NewShopPacks packs, LocalStore& store, RewardPanel& rewards)
    : m_packs(std::move(packs)), m_store(store), m_rewards(rewards) {}

std::vector<StoreItem> NewShop::Products(const NewShopPacks& packs) {
    std::vector<StoreItem> out;
    for (const auto& p : packs.packs)
        out.push_back({p.sku, p.price, true});
    return out;
}

// A transaction in another state, such as Failed, leaves a buy-once pack on sale.
bool NewShop::CanBuy(const std::string& sku) const {
    const NewShopPack* pack = m_packs.Find(sku);
    if (!pack) return false;
    if (!pack->buyOnce) return true;
    // A buy-once pack is bought for good once the store has a paid transaction of it.
    for (const auto& t : m_store.Journal())
        if (t.product == sku &&
            (t.state == LocalStore::State::Completed || t.state == LocalStore::State::Granted))
            return false;
    return true;
}

// The pointers lead into m_packs, so they are good only as long as this shop lives.
std::vector<const NewShopPack*> NewShop::Listed(NewShopTabEnum tab,
                                               const std::function<bool(const std::string&)>& owns) const {
    std::vector<const NewShopPack*> out;
    const std::string_view name = enumName(tab);
    for (const auto& p : m_packs.packs) {
        if (p.tab != name || !CanBuy(p.sku)) continue;
        // One owned creature is enough to drop a pack with several. An empty owns function
        // switches this filter off.
        if (tab == NewShopTabEnum::DINOSAURS && owns &&
            std::any_of(p.pets.begin(), p.pets.end(), [&](const auto& pet) { return owns(pet.name); }))
            continue;
        out.push_back(&p);
    }
    return out;
}

// Asks CanBuy again, because a card drawn earlier may have been bought since.
bool NewShop::Buy(const std::string& sku) {
    if (!CanBuy(sku)) return false;
    return m_store.StartPurchase(sku).has_value();
}

// CanBuy is not asked here: a buy-once pack whose paid transaction is already in the journal would
// fail it.
void NewShop::Grant(const std::string& product) {
    const NewShopPack* pack = m_packs.Find(product);
    if (!pack) {
        engine::Log::error("store: product {} is no pack of the shop; nothing granted", product);
        return;
    }
    const std::vector<ShopTemplateActionsMoney> money = pack->PaidMoney();
    m_rewards.Show(&pack->items, &money, &pack->pets, pack->PayCurrency(), {PlayerAction::From::Shop, "Shop"});
    Analytics::Current().BuyInapp(product);
    // Adverts go off at the grant, without waiting for the claim in the reward window.
    if (pack->isNoAds) Balance::noAds(true);
}
