/*
 * Drives the offer window and binds the layout names of the offer components to their fields and
 * handlers. The selected offer, the presented list and the card state live in the shared
 * EconomyServices, and the window reads them afresh for each drawing. Callbacks and a one-second
 * tick mark the window dirty, and Update then redraws it once if it is open, while the button
 * handlers change the selection or buy and redraw at once. A redraw refills the list, collects the
 * goods, then sets the countdown and the price, and lets the card state override the buttons last.
 */
#include "economy/OfferWindow.h"

#include "core/Localization.h"
#include "economy/EconomyServices.h"
#include "economy/EconomyWindows.h"
#include "economy/MenuOffer.h"
#include "economy/NoAdsOffer.h"
#include "economy/PigInPokeOffer.h"
#include "economy/SceneOffer.h"
#include "economy/SubscriptionInfo.h"
#include "base/PayoutSession.h"
#include "base/MApplication.h"
#include "items/Balance.h"
#include "player/PlayerSounds.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"

#include <fmt/format.h>

#include <array>
#include <cmath>

using namespace engine::links;

namespace {

// The window that woke last, or null before the first Awake and after that window is destroyed, so
// callers test it before use.
PanelOfferBuy* g_window = nullptr;

// The position in this array is the layout number, and the OFFER_ constants in the header are such
// positions: "Ad_Base" is 7 and "Common_Dino" is 12. An entry put in the middle would shift those
// after it away from their constants.
constexpr std::array<std::string_view, 13> kLayouts{
    "Common",          "Resourse_SP_001", "Resourse_SP_002",
    "Dino_Allosaurus", "Dino_Pteranodon", "Dino_Pachycephalosaurus",
    "SP_Archer_01",    "Ad_Base",         "FirstPurchase",
    "Subscription",    "Common_Div",      "Art_PigInPoke",
    "Common_Dino"};

// In seconds. A longer span is drawn as endless instead of as a countdown.
constexpr double kYear = 365.0 * 86400.0;

// A null object is ignored, so a part the layout does not link is skipped, and setActive is called
// on a real change only.
void show(engine::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

void setText(engine::Text* t, const std::string& s) {
    if (t) t->setText(s);
}

// Null when the object, its child or the Text on it is missing; setText accepts that null.
engine::Text* label(engine::GameObject* o, const std::string& child = "Label") {
    if (!o) return nullptr;
    engine::Transform* t = o->transform().find(child);
    return t ? t->gameObject().getComponent<engine::Text>() : nullptr;
}

engine::GameObject* child(engine::GameObject* o, const std::string& name) {
    engine::Transform* t = o ? o->transform().find(name) : nullptr;
    return t ? &t->gameObject() : nullptr;
}

void usable(engine::GameObject* o, bool on) {
    if (auto* b = o ? o->getComponent<engine::Button>() : nullptr) b->setInteractable(on);
}

std::string currencyLabel(Currency c) {
    return Balance::GetNameLocalization(c);
}

// With the plate the amount follows the name, so an item with amount 3 ends in " x3". A good that
// is neither money nor an item counts as 1 and shows its raw name, not a localized one.
std::string goodText(const ShopTemplateAction& g, bool plate) {
    std::string name;
    int amount = 1;
    if (const auto* m = dynamic_cast<const ShopTemplateActionsMoney*>(&g)) {
        name = Balance::GetNameLocalization(m->currency);
        amount = m->amount;
    } else if (const auto* i = dynamic_cast<const ShopTemplateActionsItems*>(&g)) {
        name = Localization::GetText("#GameIcon" + i->name + "Info");
        amount = i->amount;
    } else {
        name = g.name;
    }
    return plate ? name + " x" + std::to_string(amount) : name;
}

/// Whether the good's name is among the offer's simple goods of its kind (no amount plate).
bool inSimple(const Offer& offer, const ShopTemplateAction& g) {
    if (!offer.SimpleRewards) return false;
    // Generic because the three lists hold different element types; they share just the name that
    // is compared.
    const auto named = [&](const auto& list) {
        for (const auto& s : list)
            if (s.name == g.name) return true;
        return false;
    };
    // The good's type picks the list, so a money good does not match an item that has the same
    // name.
    if (dynamic_cast<const ShopTemplateActionsMoney*>(&g)) return named(offer.SimpleRewards->Money);
    if (dynamic_cast<const ShopTemplateActionsItems*>(&g)) return named(offer.SimpleRewards->Items);
    return named(offer.SimpleRewards->Pet);
}

// Whole prices lose their decimals and others get two: 5 reads "5", 4.99 reads "4.99".
std::string costText(float cost) {
    const double whole = std::round(double(cost));
    // The tolerance absorbs float error, so a price that is a hair off a whole number still prints
    // without decimals.
    if (std::fabs(double(cost) - whole) < 1e-4) return std::to_string(long(whole));
    const long cents = std::lround(double(cost) * 100);
    // Adding 100 and dropping the first digit keeps the leading zero of the cents: 4.05 gives 405
    // cents, then 105, then "05".
    return std::to_string(cents / 100) + "." + std::to_string(100 + cents % 100).substr(1);
}

} // namespace

std::string TimerFormat(double seconds) {
    // Fractions are cut, not rounded, so 59.9 seconds read 00:00:59.
    const long long total = seconds > 0 ? (long long)(seconds) : 0;
    // Hours do not wrap into days: 90061 seconds give 25:01:01.
    return fmt::format("{:02}:{:02}:{:02}", total / 3600, total / 60 % 60, total % 60);
}

int OfferLayoutPosition(std::string_view variant) {
    for (std::size_t i = 0; i < kLayouts.size(); ++i)
        if (kLayouts[i] == variant) return int(i);
    return -1;
}

PanelOfferBuy* PanelOfferBuy::Instance() {
    return g_window;
}

void PanelOfferBuy::Awake() {
    g_window = this;
}

void PanelOfferBuy::OnDestroy() {
    // Another window may have woken since and taken the pointer, which must then stay.
    if (g_window == this) g_window = nullptr;
    // Existing can give null, and then there are no callbacks to detach.
    if (EconomyServices* s = EconomyServices::Existing()) {
        s->offers.onChanged = nullptr;
        s->offers.onSelected = nullptr;
        s->offerPurchases.onNotEnough = nullptr;
        s->offerPurchases.onBought = nullptr;
    }
}

void PanelOfferBuy::OnApplicationQuit() {
    if (EconomyServices* s = EconomyServices::Existing()) s->offers.SaveAllOffers();
}

// Called from both Update and Show, since either may come first; the flag makes the callbacks go
// in once per window.
void PanelOfferBuy::hook() {
    if (m_hooked) return;
    m_hooked = true;
    EconomyServices& s = EconomyServices::Get();
    // The callbacks capture this reference instead of a bare pointer and test it on each call, so
    // one that arrives without a window does nothing.
    engine::Ref<PanelOfferBuy> ref(this);
    // Just sets the flag, so several changes within a frame cost one redraw. While the window is
    // closed the flag waits, and Show redraws anyway.
    s.offers.onChanged = [ref] {
        if (PanelOfferBuy* self = ref.get()) self->m_dirty = true;
    };
    s.offers.onSelected = [ref](int x) {
        PanelOfferBuy* self = ref.get();
        if (!self) return;
        self->ScrollTo(x);
        self->m_dirty = true;
        // A selection can change while the window is closed; the list still follows it, but
        // without a sound.
        if (self->IsOpen()) PlayerSounds::Current().Click();
    };
    s.offerPurchases.onNotEnough = [ref](Currency c) {
        PanelOfferBuy* self = ref.get();
        if (!self) return;
        // This currency has its own panel, so neither the status line nor the shop prompt is used
        // for it.
        if (c == Currency::ANCILLARY) return show(self->AncillaryPanel.get(), true);
        setText(self->Status.get(), Localization::GetText("#NotEnoughGold"));
        // The prompt asks before the shop opens.
        if (GoToShop* prompt = GoToShop::Instance()) return prompt->PanelShow(c);
        // Reached when no prompt exists: the shop then opens directly on the gold or egg page, and
        // other currencies get the status text alone.
        if (c == Currency::GOLD)
            if (PanelShop* shop = PanelShop::Instance()) shop->ShowGold();
        if (c == Currency::CRYSTAL_EGG)
            if (PanelShop* shop = PanelShop::Instance()) shop->ShowEggs();
    };
    s.offerPurchases.onBought = [] { PlayerSounds::Current().BuyItem(); };
}

void PanelOfferBuy::Update() {
    hook();
    OfferChecker& offers = EconomyServices::Get().offers;
    const float dt = engine().time().unscaledDeltaTime();
    // The engine's pass runs every second of real time on an island, so offers go on while a
    // window pauses the game; the menu makes one pass.
    m_untilEngine -= dt;
    // The first Update checks wherever the player is. In the menu the counter keeps falling below
    // zero, so the first frame on an island checks at once instead of waiting a second.
    if (!m_started || (m_untilEngine <= 0 && PayoutSession::Current().OnIsland())) {
        m_started = true;
        m_untilEngine = 1;
        offers.CheckOffers();
    }
    if (!IsOpen()) return;
    m_untilTick -= dt;
    if (m_untilTick <= 0) {
        // Adding 1 instead of setting 1 carries the overshoot over: at -0.2 the next tick comes
        // after 0.8 seconds, so the countdown does not drift.
        m_untilTick += 1;
        // After a long frame the sum can still be negative, as -3.5 gives -2.5. Starting again
        // from 1 avoids a redraw on each of the next frames to catch up.
        if (m_untilTick <= 0) m_untilTick = 1;
        m_dirty = true;
    }
    if (m_dirty) redraw();
}

// Open means that the panel is active, not this component, and an unlinked panel counts as closed.
bool PanelOfferBuy::IsOpen() const {
    const engine::GameObject* p = Panel.get();
    return p && p->activeSelf();
}

void PanelOfferBuy::Show(const std::string& offerName) {
    hook();
    OfferChecker& offers = EconomyServices::Get().offers;
    // Must come before the pause: a refused opening would otherwise leave the game paused with no
    // window to close.
    if (!offers.HasOffers() || !offers.HasNetworkTime()) return;
    // Paired with the pause(false) in Hide.
    MApplication::pause(true);
    // The panel has to be active before the redraw below, which stops early on a closed window.
    show(Panel.get(), true);
    PlayerSounds::Current().Click();
    offers.SetOfferIndex(offers.GetOfferIndex(offerName));
    if (const auto o = offers.PresentedAt(offers.OfferIndex())) offers.AddLooked(*o);
    offers.CheckOffers();
    // The index is read again here, so the list scrolls to whatever selection the check has left.
    ScrollTo(offers.OfferIndex());
    // Removes a message left from an earlier purchase attempt.
    setText(Status.get(), "");
    redraw();
}

void PanelOfferBuy::Hide() {
    // Without this test a call on a closed window would lift a pause that something else had set.
    if (!IsOpen()) return;
    show(Panel.get(), false);
    show(AncillaryPanel.get(), false);
    MApplication::pause(false);
}

// Moves the selection by delta, marks the new offer as looked at and redraws. The range is not
// tested here; redraw disables the arrow at each end of the list.
void PanelOfferBuy::step(int delta) {
    OfferChecker& offers = EconomyServices::Get().offers;
    offers.SetOfferIndex(offers.OfferIndex() + delta);
    if (const auto& o = offers.SelectedOffer()) offers.AddLooked(*o);
    offers.CheckOffers();
    setText(Status.get(), "");
    redraw();
}

void PanelOfferBuy::BtnNextClick() {
    step(1);
}

void PanelOfferBuy::BtnPrevClick() {
    step(-1);
}

void PanelOfferBuy::UpdateSelectedOffer(const std::string& offerName) {
    OfferChecker& offers = EconomyServices::Get().offers;
    // Turned into a relative step so that a jump goes through the same path as the arrows: from
    // offer 3 to offer 1 it is step(-2).
    step(offers.GetOfferIndex(offerName) - offers.OfferIndex());
}

void PanelOfferBuy::ScrollTo(int num) {
    // The list is refilled first so that num refers to the offers presented now, not to older
    // rows.
    UpdateOfferScroll();
    if (OfferScroll* list = Scroll.get()) list->ScrollTo(num);
}

void PanelOfferBuy::BtnBuy() {
    // Cleared before the purchase, not after it, so that a text set by onNotEnough during the call
    // stays; redraw leaves this line alone.
    setText(Status.get(), "");
    EconomyServices::Get().offerPurchases.BtnBuy();
    redraw();
}

void PanelOfferBuy::BtnClaimCard() {
    EconomyServices::Get().offerPurchases.BtnClaimCard();
    redraw();
}

// One button serves two cases. A card whose interval is ready goes to the card claim; anything
// else, such as an offer with cost 0, goes through the normal purchase.
void PanelOfferBuy::BtnClaim() {
    OfferChecker& offers = EconomyServices::Get().offers;
    const auto& o = offers.SelectedOffer();
    if (o && o->Card && offers.ClaimButtonStateCheck() == ClaimButtonState::Claim)
        BtnClaimCard();
    else
        BtnBuy();
}

void PanelOfferBuy::CloseAncillary() {
    show(AncillaryPanel.get(), false);
}

void PanelOfferBuy::UpdateSelectOffer() {
    redraw();
}

// Returns pointers, not copies: for a card they point into storage, otherwise into the selected
// offer. Both must outlive the result, and an offer must be selected, as it is dereferenced
// without a test.
std::vector<const ShopTemplateAction*> PanelOfferBuy::UniteItems(Goods& storage) {
    OfferChecker& offers = EconomyServices::Get().offers;
    const Offer& o = *offers.SelectedOffer();
    std::vector<const ShopTemplateAction*> out;
    if (o.Card) {
        // Brings the interval up to date before it is used to choose the card's goods.
        offers.CheckCardInterval();
        storage = OfferChecker::CheckCard(o, offers.GetInterval(o));
        for (const auto& g : storage.pets)
            out.push_back(&g);
        for (const auto& g : storage.money)
            out.push_back(&g);
        for (const auto& g : storage.items)
            out.push_back(&g);
        return out;
    }
    // Creatures, then money, then items, of the valuable set and then the simple one.
    const RewardCollection* sets[] = {o.ValuableRewards ? &*o.ValuableRewards : nullptr,
                                      o.SimpleRewards ? &*o.SimpleRewards : nullptr};
    // Each kind goes through both sets before the next kind starts. A valuable set with money and
    // an item plus a simple set with a creature gives creature, money, item, so a creature comes
    // first, where redraw takes the name from.
    for (const RewardCollection* s : sets)
        if (s)
            for (const auto& g : s->Pet)
                out.push_back(&g);
    for (const RewardCollection* s : sets)
        if (s)
            for (const auto& g : s->Money)
                out.push_back(&g);
    for (const RewardCollection* s : sets)
        if (s)
            for (const auto& g : s->Items)
                out.push_back(&g);
    return out;
}

void PanelOfferBuy::redraw() {
    // Cleared at the start, so a change reported while drawing sets it again and gets its own
    // redraw.
    m_dirty = false;
    OfferChecker& offers = EconomyServices::Get().offers;
    UpdateOfferScroll();
    // This copy of the shared pointer keeps the offer alive until the end, because the goods
    // collected below may point into it.
    const std::shared_ptr<Offer> selected = offers.SelectedOffer();
    if (!selected || !IsOpen()) return;
    const Offer& o = *selected;
    int k = OfferLayoutPosition(o.Variant());
    // An unknown layout is logged and drawn as "Common", which also keeps the array access below
    // in range.
    if (k < 0) {
        engine::Log::error("offer {}: no window layout \"{}\"", o.Name, o.Variant());
        k = 0;
    }
    setText(LayoutText.get(), std::string(kLayouts[std::size_t(k)]));
    setText(OfferText.get(),
            o.InterfaceParams ? Localization::GetText(o.InterfaceParams->OfferText) : std::string());

    // Goods: a creature with its name, one good under the rays, or up to six boxes.
    Goods storage;
    const auto goods = UniteItems(storage);
    const AwardInterfaceType awards =
        o.InterfaceParams ? o.InterfaceParams->AwardsUi : AwardInterfaceType::Base;
    const bool dino = awards == AwardInterfaceType::Base_Dino;
    // The mystery pack keeps its goods hidden behind its own picture.
    const bool mystery = k == OFFER_PIG_IN_POG;
    show(PigInPoke.get(), mystery);
    show(SubscriptionButton.get(), o.Variant() == "Subscription");
    // A creature or a mystery pack uses no boxes, the rays layout one, the others up to six.
    const std::size_t boxes = dino || mystery ? 0 : awards == AwardInterfaceType::Retro_Rays ? 1 : 6;
    // A creature layout has room for one good although it uses no boxes. With eight goods and six
    // boxes the error is logged and the last two are not drawn.
    if (!mystery && goods.size() > (dino ? 1u : boxes)) engine::Log::error("offer {}: too many goods", o.Name);
    show(Dino.get(), dino);
    if (dino) setText(DinoNameText.get(), goods.empty() ? std::string() : goods.front()->name);
    for (std::size_t i = 0; i < 6; ++i) {
        engine::GameObject* box = child(Boxes.get(), "Box" + std::to_string(i));
        const bool shown = i < boxes && i < goods.size();
        show(box, shown);
        // Goods of the simple set show their name alone, the others their amount as well.
        if (shown) setText(label(box), goodText(*goods[i], !inSimple(o, *goods[i])));
    }

    // Card state.
    const bool card = k == OFFER_DIVIDENDS || k == OFFER_COMMON_CARD;
    const ClaimButtonState state = offers.ClaimButtonStateCheck();
    offers.CheckCardInterval();
    if (engine::Text* t = IntervalText.get()) {
        // The interval number means nothing before the card is bought, so it is hidden until then.
        show(&t->gameObject(), card && state != ClaimButtonState::Buy);
        t->setText(std::to_string(offers.CardIntervalNum()));
    }

    UpdateTimer();
    UpdateCurrency(k);
    // Has to follow UpdateCurrency, which sets the same buttons without knowing the locked state.
    // For a locked card with a gold price it shows the buy button; this block swaps it for a
    // disabled claim button with its own text.
    if (card) {
        show(BuyButton.get(), state == ClaimButtonState::Buy);
        show(ClaimButton.get(), state != ClaimButtonState::Buy);
        usable(ClaimButton.get(), state == ClaimButtonState::Claim);
        if (ClaimText) show(&ClaimText->gameObject(), state == ClaimButtonState::Claim);
        if (ClaimDisabledText) show(&ClaimDisabledText->gameObject(), state == ClaimButtonState::Locked);
    }
    const int index = offers.OfferIndex();
    const int count = int(offers.PresentedOffers().size());
    usable(BtnPrev.get(), index > 0);
    // With three offers and index 2, 3 < 3 is false and the next arrow is disabled.
    usable(BtnNext.get(), index + 1 < count);
}

void PanelOfferBuy::UpdateTimer() {
    OfferChecker& offers = EconomyServices::Get().offers;
    const auto& o = offers.SelectedOffer();
    if (!o || !TimeText) return;
    const engine::DateTime now = offers.Now();
    const double span =
        o->Card && offers.Bought(o->Name) ? offers.EndInterval(*o, now) : offers.LeftDuration(*o, now);
    // Exactly 365 days still reads 8760:00:00; anything longer swaps the text for the endless
    // sign.
    const bool endless = span > kYear;
    show(&TimeText->gameObject(), !endless);
    show(TimerEndless.get(), endless);
    if (!endless) TimeText->setText(TimerFormat(span));
}

// Sets the price and the buttons by currency. An offer must be selected, which redraw has checked
// before the call.
void PanelOfferBuy::UpdateCurrency(int k) {
    OfferChecker& offers = EconomyServices::Get().offers;
    const Offer& o = *offers.SelectedOffer();
    // Hidden first because the window is reused: just the in-game currencies below turn it on
    // again, and an old price from the previous offer must not remain.
    show(OldCostContainer.get(), false);
    switch (o.Currency) {
    case Currency::GOLD:
    case Currency::CRYSTAL_EGG:
    case Currency::ANCILLARY: {
        show(WatchButton.get(), false);
        // Nothing is left to pay when the offer is free or the card's interval is ready, so the
        // claim button replaces the buy button.
        const bool claim = o.Cost == 0 || offers.ClaimButtonStateCheck() == ClaimButtonState::Claim;
        show(BuyButton.get(), !claim);
        show(ClaimButton.get(), claim);
        // An earlier locked card may have left the button disabled and its texts swapped, so all
        // three are reset.
        usable(ClaimButton.get(), true);
        if (ClaimText) show(&ClaimText->gameObject(), true);
        if (ClaimDisabledText) show(&ClaimDisabledText->gameObject(), false);
        if (!claim) {
            setText(CostText.get(), costText(o.Cost) + " " + currencyLabel(o.Currency));
            if (o.OldCost > 0) {
                show(OldCostContainer.get(), true);
                setText(OldCostText.get(), costText(o.OldCost) + " " + currencyLabel(o.Currency));
            }
        }
        break;
    }
    case Currency::REAL: {
        show(WatchButton.get(), false);
        show(BuyButton.get(), true);
        show(ClaimButton.get(), false);
        const StoreItem* item = EconomyServices::Get().store.Product(o.Name);
        // When the store has no such product, the offer's name stands in place of the price.
        setText(CostText.get(), item ? costText(item->price) : o.Name);
        break;
    }
    case Currency::ADS: {
        show(BuyButton.get(), false);
        show(ClaimButton.get(), false);
        show(WatchButton.get(), true);
        const bool onHold = offers.CheckDelayDuration();
        usable(WatchButton.get(), !onHold);
        const double span = offers.GetRewardedVideoSpan();
        // Off hold the button reads "#Watch". On hold with 90 seconds left it reads 00:01:30. In
        // the last second of a hold the "Ad_Base" layout shows nothing and the others already show
        // "#Watch", instead of 00:00:00.
        setText(WatchText.get(),
                !onHold || span < 1
                    ? (k == OFFER_WATCH_ADS && onHold ? std::string() : Localization::GetText("#Watch"))
                    : TimerFormat(span));
        break;
    }
    }
}

// Builds the whole list anew from the presented offers, so the looked-at marks and the selection
// are current after each call.
void PanelOfferBuy::UpdateOfferScroll() {
    OfferScroll* list = Scroll.get();
    if (!list) return;
    const OfferChecker& offers = EconomyServices::Get().offers;
    std::vector<OfferModel> models;
    const auto& presented = offers.PresentedOffers();
    for (int i = 0; i < int(presented.size()); ++i) {
        const Offer& o = *presented[std::size_t(i)];
        OfferModel m;
        // An offer without interface parameters gets an empty image path, and its name serves as
        // the caption below.
        m.ImagePath = o.InterfaceParams ? o.InterfaceParams->ImagePath : std::string();
        m.Looked = offers.Looked(o.Name);
        m.Name = o.Name;
        m.Selected = i == offers.OfferIndex();
        m.Index = i;
        m.Caption = o.InterfaceParams ? Localization::GetText(o.InterfaceParams->OfferText) : o.Name;
        models.push_back(std::move(m));
    }
    list->UpdateOffers(std::move(models));
}

// Polled each frame, with setActive called on a change only. The button also hides while the
// window is open.
void OfferButton::Update() {
    const EconomyServices* s = EconomyServices::Existing();
    // On an island only: the menu sells its own pack.
    const PanelOfferBuy* window = PanelOfferBuy::Instance();
    const bool has =
        s && s->offers.HasOffers() && PayoutSession::Current().OnIsland() && !(window && window->IsOpen());
    if (engine::GameObject* t = Target.get(); t && t->activeSelf() != has) t->setActive(has);
    // Testing has first also guards the pointer, since has is false when the services do not
    // exist.
    const bool fresh = has && s->offers.NotLookedOffers();
    if (engine::GameObject* n = New.get(); n && n->activeSelf() != fresh) n->setActive(fresh);
}

void OfferButton::Click() {
    if (PanelOfferBuy* w = PanelOfferBuy::Instance()) w->Show("");
}

// Each callback runs for a layout object that names the component, adds it and ties the layout's
// names to fields and click handlers.
void RegisterOfferWindows() {
    using engine::UiLayout;
    using engine::UiLoadContext;
    UiLayout::registerComponent("PanelOfferBuy", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelOfferBuy>();
        linkObject(c, p, "Panel", &PanelOfferBuy::Panel);
        linkObject(c, p, "Boxes", &PanelOfferBuy::Boxes);
        linkObject(c, p, "Dino", &PanelOfferBuy::Dino);
        linkObject(c, p, "TimerEndless", &PanelOfferBuy::TimerEndless);
        linkObject(c, p, "OldCostContainer", &PanelOfferBuy::OldCostContainer);
        linkObject(c, p, "List", &PanelOfferBuy::List);
        // The same name is linked twice: once as the object, once as the OfferScroll on it that
        // ScrollTo and UpdateOfferScroll use.
        linkRef(c, p, "List", &PanelOfferBuy::Scroll);
        linkObject(c, p, "PigInPoke", &PanelOfferBuy::PigInPoke);
        linkObject(c, p, "SubscriptionButton", &PanelOfferBuy::SubscriptionButton);
        linkObject(c, p, "AncillaryPanel", &PanelOfferBuy::AncillaryPanel);
        linkRef(c, p, "OfferText", &PanelOfferBuy::OfferText);
        linkRef(c, p, "LayoutText", &PanelOfferBuy::LayoutText);
        linkRef(c, p, "DinoNameText", &PanelOfferBuy::DinoNameText);
        linkRef(c, p, "TimeText", &PanelOfferBuy::TimeText);
        linkRef(c, p, "CostText", &PanelOfferBuy::CostText);
        linkRef(c, p, "OldCostText", &PanelOfferBuy::OldCostText);
        linkRef(c, p, "IntervalText", &PanelOfferBuy::IntervalText);
        linkRef(c, p, "WatchText", &PanelOfferBuy::WatchText);
        linkRef(c, p, "ClaimText", &PanelOfferBuy::ClaimText);
        linkRef(c, p, "ClaimDisabledText", &PanelOfferBuy::ClaimDisabledText);
        linkRef(c, p, "Status", &PanelOfferBuy::Status);
        linkObject(c, p, "BuyButton", &PanelOfferBuy::BuyButton);
        linkObject(c, p, "ClaimButton", &PanelOfferBuy::ClaimButton);
        linkObject(c, p, "WatchButton", &PanelOfferBuy::WatchButton);
        linkObject(c, p, "BtnNext", &PanelOfferBuy::BtnNext);
        linkObject(c, p, "BtnPrev", &PanelOfferBuy::BtnPrev);
        // These buttons were linked as objects above so that they can be hidden or disabled; here
        // they get their click handlers.
        linkButton(c, p, "BuyButton", &PanelOfferBuy::BtnBuy);
        linkButton(c, p, "ClaimButton", &PanelOfferBuy::BtnClaim);
        linkButton(c, p, "WatchButton", &PanelOfferBuy::BtnWatch);
        linkButton(c, p, "BtnNext", &PanelOfferBuy::BtnNextClick);
        linkButton(c, p, "BtnPrev", &PanelOfferBuy::BtnPrevClick);
        linkButton(c, p, "Close", &PanelOfferBuy::Hide);
        linkButton(c, p, "AncillaryOk", &PanelOfferBuy::CloseAncillary);
    });
    UiLayout::registerComponent("PigInPokeOffer", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PigInPokeOffer>();
        linkObject(c, p, "RewardInfo", &PigInPokeOffer::RewardInfo);
        linkRef(c, p, "GlowEffect", &PigInPokeOffer::GlowEffect);
        linkRef(c, p, "CaveShineEffect", &PigInPokeOffer::CaveShineEffect);
        linkObject(c, p, "Stars", &PigInPokeOffer::Stars);
        p->duration = c.number("duration", p->duration);
        linkButton(c, p, "ShowInfo", &PigInPokeOffer::ShowRewardInfo);
        linkButton(c, p, "CloseInfo", &PigInPokeOffer::HideRewardInfo);
    });
    UiLayout::registerComponent("SubscriptionInfo", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<SubscriptionInfo>();
        linkObject(c, p, "Panel", &SubscriptionInfo::Panel);
        linkButton(c, p, "Show", &SubscriptionInfo::PanelShow);
        linkButton(c, p, "Close", &SubscriptionInfo::PanelHide);
    });
    UiLayout::registerComponent("NoAdsOffer", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<NoAdsOffer>();
        linkObject(c, p, "panel", &NoAdsOffer::panel);
        linkRef(c, p, "textTimer", &NoAdsOffer::textTimer);
        linkButton(c, p, "BtnNoAds", &NoAdsOffer::BtnNoAdsClick);
    });
    UiLayout::registerComponent("SceneOffer", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<SceneOffer>();
        linkButton(c, p, "ForwardToNewShop", &SceneOffer::ForwardToNewShop);
    });
    UiLayout::registerComponent("OfferScroll", [](UiLoadContext& c) { c.object.addComponent<OfferScroll>(); });
    UiLayout::registerComponent("OfferBox", [](UiLoadContext& c) {
        auto* box = c.object.addComponent<OfferBox>();
        linkRef(c, box, "OfferImage", &OfferBox::OfferImage);
        linkRef(c, box, "ContourImage", &OfferBox::ContourImage);
        linkObject(c, box, "New", &OfferBox::NewIndicator);
        linkRef(c, box, "Label", &OfferBox::Label);
        linkButton(c, box, "Button", &OfferBox::Click);
    });
    UiLayout::registerComponent("OfferButton", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<OfferButton>();
        linkObject(c, p, "Target", &OfferButton::Target);
        linkObject(c, p, "New", &OfferButton::New);
        linkButton(c, p, "Button", &OfferButton::Click);
    });
    UiLayout::registerComponent("MenuOffer", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<MenuOffer>();
        linkObject(c, p, "Panel", &MenuOffer::Panel);
        linkRef(c, p, "OfferCost", &MenuOffer::OfferCost);
        linkButton(c, p, "Buy", &MenuOffer::BuyOffer);
        linkButton(c, p, "Close", &MenuOffer::CloseOffer);
    });
    // The main menu's button that opens the menu offer.
    UiLayout::registerComponent("MenuOfferButton", [](UiLoadContext& c) {
        // No component is added here: the object must already have a Button, and without one
        // nothing is hooked up.
        if (auto* button = c.object.getComponent<engine::Button>())
            button->onClick.addPersistentListener([] {
                // Looked up at the click, not at load, so the menu offer may be created after this
                // button; with no menu offer the click does nothing.
                if (MenuOffer* m = MenuOffer::Instance()) m->Open();
            });
    });
}
