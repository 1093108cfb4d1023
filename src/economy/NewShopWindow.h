#pragma once

#include "economy/NewShop.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <functional>
#include <string>
#include <vector>

struct EventBuyItem;
namespace engine {
class GameObject;
} // namespace engine

/// The new shop's window, where packs are bought for real money: a row of tabs ("Tabs/" and the
/// tab's member name, each a button with a "Text"), the chosen tab's packs on cards
/// ("Packs/Pack0".., each with Bg, Icon, Name, Description, NonCrossedCount, MultiplierCount,
/// Time, ItemsContainer/ItemBox0.. and ButtonBuy with its Price), the wait mark shown while a
/// purchase runs and the close button. A completed purchase is granted by the store's listener;
/// the window then closes on the reward window.
class NewShopWindow : public engine::Component {
public:
    static constexpr int kCards = 4;
    static constexpr int kItemBoxes = 4;

    engine::Ref<engine::GameObject> Panel, Tabs, Packs, windowProcessing;
    NewShopTabEnum lastOpenedTab = NewShopTabEnum::FEATURED;
    /// Whether the player owns a creature; the pets put it in (none: owns none).
    static inline std::function<bool(const std::string&)> isTame;

    static NewShopWindow* Instance();
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    /// Shows the window on a tab it has and pauses the game; nothing for a tab it lacks.
    void OpenAt(NewShopTabEnum tab);
    void Open() { OpenAt(lastOpenedTab); }
    void Close();
    bool IsOpen() const;
    void SelectTab(NewShopTabEnum tab);
    /// The buy button of a card: starts the store purchase of its pack.
    void BuyIAP(int card);
    /// The packs on the cards, in card order.
    const std::vector<const NewShopPack*>& Shown() const { return m_shown; }

private:
    void BuyItemListener(const EventBuyItem& e);
    void drawCard(engine::GameObject& card, const NewShopPack& pack);
    void hideProcessing();
    std::vector<const NewShopPack*> m_shown;
    std::string m_transaction; ///< the purchase the wait mark stands for
};

void RegisterNewShopWindow();
