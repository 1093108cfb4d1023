#pragma once

#include "economy/LocalStore.h"
#include "economy/RewardPanel.h"
#include "base/ShopGoods.h"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

/// The new shop's tabs; a pack names its tab by member name.
enum class NewShopTabEnum : int { RESOURCES = 0, DINOSAURS = 1, EQUIPMENT = 2, CRYSTAL_EGGS = 3, COINS = 4, FEATURED = 5 };

constexpr auto xmlEnumNames(NewShopTabEnum) {
    using E = NewShopTabEnum;
    return std::array<engine::xml::EnumName<E>, 6>{{{E::RESOURCES, "RESOURCES"},
                                                    {E::DINOSAURS, "DINOSAURS"},
                                                    {E::EQUIPMENT, "EQUIPMENT"},
                                                    {E::CRYSTAL_EGGS, "CRYSTAL_EGGS"},
                                                    {E::COINS, "COINS"},
                                                    {E::FEATURED, "FEATURED"}}};
}

/// One pack of the new shop: the store product it is sold as and the goods it pays.
struct NewShopPack {
    static constexpr std::string_view xmlType = "pack";
    std::string sku;
    std::string tab;  ///< RESOURCES, DINOSAURS, EQUIPMENT, CRYSTAL_EGGS, COINS, FEATURED
    std::string name; ///< text key
    std::string description;
    float price = 0;
    int bonusPercent = 0;
    bool buyOnce = false;
    bool isNoAds = false;
    int timeMin = 0; ///< above 0 the card carries the limited-time mark
    std::vector<ShopTemplateActionsItems> items;
    std::vector<ShopTemplateActionsMoney> money;
    std::vector<ShopTemplateActionsPet> pets;

    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("sku", self.sku);
        f.attribute("tab", self.tab);
        f.attribute("name", self.name);
        f.attribute("description", self.description);
        f.attribute("price", self.price);
        f.attribute("bonus_percent", self.bonusPercent);
        f.attribute("buy_once", self.buyOnce);
        f.attribute("isnoads", self.isNoAds);
        f.attribute("time_min", self.timeMin);
        f.flat("add_item", self.items);
        f.flat("add_money", self.money);
        f.flat("add_pet", self.pets);
    }
    /// Coins and crystal-egg packs are paid as gold purchases, the others as the minor currency.
    Currency PayCurrency() const {
        return tab == "COINS" || tab == "CRYSTAL_EGGS" ? Currency::GOLD : Currency::ANCILLARY;
    }
    bool IsCurrencyPack() const { return tab == "COINS" || tab == "CRYSTAL_EGGS"; }
    /// What a money good of the pack pays: a coins or crystal-egg pack adds its bonus percent,
    /// rounded up (500 at 15 % pays 575); other packs pay the amount as written.
    int TotalAmount(int amount) const;
    /// The money goods as the purchase pays them, bonus included.
    std::vector<ShopTemplateActionsMoney> PaidMoney() const;
};

/// The new shop's packs ("data/new_shop", root "new_shop").
struct NewShopPacks {
    static constexpr std::string_view xmlType = "new_shop";
    std::vector<NewShopPack> packs;
    template <class S, class F> static void xmlFields(S& self, F& f) { f.flat("pack", self.packs); }
    static std::optional<NewShopPacks> LoadFromTextAsset(std::string_view path);
    const NewShopPack* Find(std::string_view sku) const;
};

/// The new shop: sells its packs through the store and grants each completed purchase once
/// through the reward window. A pack bought once is no longer offered when it is buy-once; only
/// packs that remove adverts switch them off.
class NewShop {
public:
    NewShop(NewShopPacks packs, LocalStore& store, RewardPanel& rewards);

    const NewShopPacks& Packs() const { return m_packs; }
    /// Starts the purchase of a pack; false when it is not on sale (unknown, bought once).
    bool Buy(const std::string& sku);
    bool CanBuy(const std::string& sku) const;
    /// The packs a tab offers, in file order: without the buy-once packs already bought and,
    /// on the creatures' tab, without the creatures the player owns.
    std::vector<const NewShopPack*> Listed(NewShopTabEnum tab,
                                           const std::function<bool(const std::string&)>& owns) const;
    /// The store's grant of one completed purchase.
    void Grant(const std::string& product);

    /// The store products of the packs.
    static std::vector<StoreItem> Products(const NewShopPacks& packs);

private:
    NewShopPacks m_packs;
    LocalStore& m_store;
    RewardPanel& m_rewards;
};
