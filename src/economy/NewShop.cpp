#include "economy/NewShop.h"

#include "core/XmlTable.h"
#include "items/Balance.h"

std::optional<NewShopPacks> NewShopPacks::LoadFromTextAsset(std::string_view path) {
    return readXmlTableAsset<NewShopPacks>(path);
}

const NewShopPack* NewShopPacks::Find(std::string_view sku) const {
    for (const auto& p : packs)
        if (p.sku == sku) return &p;
    return nullptr;
}

NewShop::NewShop(NewShopPacks packs, LocalStore& store, RewardPanel& rewards)
    : m_packs(std::move(packs)), m_store(store), m_rewards(rewards) {}

std::vector<StoreItem> NewShop::Products(const NewShopPacks& packs) {
    std::vector<StoreItem> out;
    for (const auto& p : packs.packs)
        out.push_back({p.sku, p.price, true});
    return out;
}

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

bool NewShop::Buy(const std::string& sku) {
    if (!CanBuy(sku)) return false;
    return m_store.StartPurchase(sku).has_value();
}

void NewShop::Grant(const std::string& product) {
    const NewShopPack* pack = m_packs.Find(product);
    if (!pack) {
        engine::Log::error("store: product {} is no pack of the shop; nothing granted", product);
        return;
    }
    m_rewards.Show(&pack->items, &pack->money, &pack->pets, pack->PayCurrency(),
                   {PlayerAction::From::Shop, "Shop"});
    if (pack->isNoAds) Balance::noAds(true);
}
