#pragma once

#include "base/ShopGoods.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

class RewardPanel;
class LocalStore;
struct EventBuyItem;

/// The main menu's one real-money pack.
namespace MenuOfferPack {
inline constexpr std::string_view kProduct = "pixelvoremode";
/// The pack's goods, made at each grant.
Goods Contents();
/// Queues the pack in the reward window; its claim in the menu pays the money, and the rest
/// waits in the window until an island is loaded.
void Grant(RewardPanel& rewards);
/// The store's price text of the pack, "" while unknown.
std::string PriceText(const LocalStore& store);
} // namespace MenuOfferPack

/// The menu's offer window: the pack's price, its buy button and close.
class MenuOffer : public engine::Component {
public:
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Text> OfferCost;
    bool isInit = false;

    static MenuOffer* Instance();
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void Open();
    void BuyOffer();
    void CloseOffer();
    void BuyItemListener(const EventBuyItem& e);
};
