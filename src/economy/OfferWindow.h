#pragma once

#include "economy/Offer.h"
#include "economy/OfferScroll.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

/// "HH:MM:SS" with the total hours (5 days 3 h 1 s reads 123:00:01); 0 for a negative span.
std::string TimerFormat(double seconds);
/// The layout position of a "ui" value (0 "Common" ... 12 "Common_Dino"); -1 for another value.
int OfferLayoutPosition(std::string_view variant);

/// The offer window: the engine's selected offer with its text, goods, countdown and price, the
/// buy, claim or watch button, arrows through the presented offers and the list of them. It
/// opens only while a timed or automatic offer is presented and network time is known.
class PanelOfferBuy : public engine::Component {
public:
    static constexpr int OFFER_WATCH_ADS = 7;
    static constexpr int OFFER_FIRST = 8;
    static constexpr int OFFER_DIVIDENDS = 9;
    static constexpr int OFFER_COMMON_CARD = 10;
    static constexpr int OFFER_PIG_IN_POG = 11;
    static constexpr int OFFER_COMMON_DINO = 12;

    engine::Ref<engine::GameObject> Panel, Boxes, Dino, TimerEndless, OldCostContainer, List, AncillaryPanel;
    engine::Ref<engine::Text> OfferText, LayoutText, DinoNameText, TimeText, CostText, OldCostText,
        IntervalText, WatchText, ClaimText, ClaimDisabledText, Status;
    engine::Ref<engine::GameObject> BuyButton, ClaimButton, WatchButton, BtnNext, BtnPrev;
    engine::Ref<OfferScroll> Scroll;
    /// The mystery pack's decoration and the subscription's info button, each on its own layout.
    engine::Ref<engine::GameObject> PigInPoke, SubscriptionButton;

    static PanelOfferBuy* Instance();
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void OnApplicationQuit() override;

    /// Opens on the named offer ("" or an offer not presented: the first).
    void Show(const std::string& offerName);
    void Hide();
    bool IsOpen() const;
    void UpdateSelectOffer();
    void UpdateSelectedOffer(const std::string& offerName);
    void BtnNextClick();
    void BtnPrevClick();
    void BtnBuy();
    void BtnClaimCard();
    /// The claim button: a bought card's interval, or a free offer.
    void BtnClaim();
    void BtnWatch() { BtnBuy(); }
    void CloseAncillary();
    /// Scrolls the list so that the presented offer num is visible.
    void ScrollTo(int num);
    /// Hands the list the presented offers.
    void UpdateOfferScroll();

private:
    void step(int delta);
    void hook();
    void redraw();
    void UpdateTimer();
    void UpdateCurrency(int k);
    std::vector<const ShopTemplateAction*> UniteItems(Goods& storage);

    bool m_dirty = true;
    bool m_hooked = false;
    float m_untilTick = 1;
    float m_untilEngine = 1;
    bool m_started = false;
};

/// The offer button of an island: shows its Target while the window has something to present,
/// and the New marker while a presented offer was never looked at; a click opens the window.
class OfferButton : public engine::Component {
public:
    engine::Ref<engine::GameObject> Target, New;
    void Update() override;
    void Click();
};

void RegisterOfferWindows();
