// What an offer pays: a pack with at most one weighted pick, or the goods of a card interval;
// and the bookkeeping of a purchase.
#include "economy/OfferChecker.h"

#include "engine/log/Log.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

template <class G> void takeInterval(const std::vector<G>& from, int number, std::vector<G>& to) {
    for (const auto& g : from)
        if (g.IntervalNumber == number) to.push_back(g);
}

} // namespace

bool OfferChecker::CheckBuySimple(const Offer& offer) {
    return offer.SimpleRewards && !offer.SimpleRewards->empty();
}

Goods OfferChecker::RandomReward(const RewardCollection& pack) const {
    // Candidates in the order items, money, creatures; every unweighted good is paid, then one
    // weighted good picked by its share of the summed weights.
    std::vector<const ShopTemplateAction*> candidates;
    for (const auto& g : pack.Items)
        candidates.push_back(&g);
    for (const auto& g : pack.Money)
        candidates.push_back(&g);
    for (const auto& g : pack.Pet)
        candidates.push_back(&g);
    std::vector<const ShopTemplateAction*> chosen;
    std::vector<std::pair<const ShopTemplateAction*, float>> weighted;
    float total = 0;
    for (const ShopTemplateAction* g : candidates) {
        if (!g->Weight) {
            chosen.push_back(g);
            continue;
        }
        total += std::isfinite(*g->Weight) ? *g->Weight : 0.f;
        weighted.emplace_back(g, total);
    }
    if (!weighted.empty()) {
        const float r = m_uniform(0, total);
        const ShopTemplateAction* picked = weighted.back().first;
        for (const auto& [g, sum] : weighted)
            if (sum >= r) {
                picked = g;
                break;
            }
        chosen.push_back(picked);
    }
    Goods out;
    for (const ShopTemplateAction* g : chosen) {
        if (const auto* i = dynamic_cast<const ShopTemplateActionsItems*>(g))
            out.items.push_back(*i);
        else if (const auto* m = dynamic_cast<const ShopTemplateActionsMoney*>(g))
            out.money.push_back(*m);
        else if (const auto* p = dynamic_cast<const ShopTemplateActionsPet*>(g))
            out.pets.push_back(*p);
    }
    return out;
}

Goods OfferChecker::GetGoodsCollections(Offer& offer) {
    engine::Log::info("offer goods: {}", offer.Name);
    if (offer.Card) {
        // A card that runs from its purchase starts over with each purchase: its claims start
        // over, and the purchase pays the interval it opens.
        const bool fromPurchase = offer.Card->Quantity.has_value();
        if (fromPurchase) offer.Card->ClaimedIntervals.clear();
        Goods first = CheckCard(offer, 0);
        ClaimCard(offer, 0);
        if (!first.empty()) return first;
        const int n = fromPurchase ? 1 : GetInterval(offer);
        Goods goods = CheckCard(offer, n);
        ClaimCard(offer, n);
        return goods;
    }
    static const RewardCollection none;
    const RewardCollection& pack = CheckBuySimple(offer)
                                       ? *offer.SimpleRewards
                                       : (offer.ValuableRewards ? *offer.ValuableRewards : none);
    return RandomReward(pack);
}

Goods OfferChecker::CheckCard(const Offer& offer, int number) {
    Goods out;
    if (!offer.Card) return out;
    const ::Card& card = *offer.Card;
    // The highest interval from number down to 1 that has goods (0 alone for 0), found in one
    // look over the goods rather than interval by interval.
    int found = number;
    if (number >= 1) {
        found = 0;
        const auto highest = [&](const auto& goods) {
            for (const auto& g : goods)
                if (g.IntervalNumber >= 1 && g.IntervalNumber <= number)
                    found = std::max(found, g.IntervalNumber);
        };
        highest(card.Items);
        highest(card.Money);
        highest(card.Pet);
        if (found == 0) return out;
    }
    takeInterval(card.Items, found, out.items);
    takeInterval(card.Money, found, out.money);
    takeInterval(card.Pet, found, out.pets);
    return out;
}

void OfferChecker::ClaimCard(Offer& offer, int number) {
    if (!offer.Card) return;
    // Each interval once: the list is written to the state file at every save.
    auto& claimed = offer.Card->ClaimedIntervals;
    if (std::find(claimed.begin(), claimed.end(), number) == claimed.end()) claimed.push_back(number);
}

engine::DateTime OfferChecker::CardStartTime(const Offer& offer) const {
    if (offer.Card && offer.Card->Quantity) return offer.Card->CardStart;
    return offer.TimeParams ? offer.TimeParams->StartTime : OfferTimeParams{}.StartTime;
}

int OfferChecker::GetInterval(const Offer& offer) const {
    if (!offer.Card) return 1;
    const double length = offer.Card->IntervalDuration;
    const double elapsed = Now().secondsSince(CardStartTime(offer));
    if (!(length > 0) || !(elapsed > 0)) return 1;
    const double n = std::ceil(elapsed / length);
    return n >= double(std::numeric_limits<int>::max()) ? std::numeric_limits<int>::max()
                                                        : std::max(1, int(n));
}

void OfferChecker::CheckCardInterval() {
    m_cardIntervalNum = m_selected && Bought(m_selected->Name) ? GetInterval(*m_selected) : 0;
}

double OfferChecker::EndInterval(const Offer& offer, engine::DateTime t) {
    CheckCardInterval();
    const double length = offer.Card ? offer.Card->IntervalDuration : 0.0;
    return CardStartTime(offer).addSeconds(length * m_cardIntervalNum).secondsSince(t);
}

ClaimButtonState OfferChecker::ClaimButtonStateCheck() {
    if (!m_selected || !m_selected->Card) return ClaimButtonState::Buy;
    if (!Bought(m_selected->Name)) return ClaimButtonState::Buy;
    CheckCardInterval();
    const ::Card& card = *m_selected->Card;
    if (std::find(card.ClaimedIntervals.begin(), card.ClaimedIntervals.end(), m_cardIntervalNum) !=
        card.ClaimedIntervals.end())
        return ClaimButtonState::Locked;
    if (card.Quantity && m_cardIntervalNum >= *card.Quantity) return ClaimButtonState::Buy;
    return ClaimButtonState::Claim;
}

void OfferChecker::CheckBuyOffer(const std::shared_ptr<Offer>& bought) {
    if (!bought) return;
    if (!dynamic_cast<const TimedOffer*>(bought.get())) {
        ResetAutoOfferList(*bought);
        // An automatic offer with a duration ends at the next pass.
        if (dynamic_cast<const AutoOffer*>(bought.get()) && bought->TimeParams)
            bought->TimeParams->ActualStartTime = engine::DateTime{};
    }
    if (!Bought(bought->Name)) {
        BuyedOffers.push_back(bought);
        CheckChain(m_lastPass, *bought);
    }
    if (bought->Card) bought->Card->CardStart = Now();
    SaveAllOffers();
}
