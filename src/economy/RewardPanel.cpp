/*
 * Keeps a saved queue of payments and pays them out one claim at a time. Queue appends and stores,
 * Resume opens the window on the front entry, fill turns that entry into boxes, and ClaimReward
 * pays it and moves on. The front entry is the one shown, so new payments go to the back. What a
 * claim takes off the queue is stored as gone before Buy is called.
 */
#include "economy/RewardPanel.h"

#include "base/PayoutSession.h"

RewardPanel::RewardPanel(std::filesystem::path dataFolder) : m_folder(std::move(dataFolder)) {
    m_state = PendingRewards::Load(m_folder);
}

// A panel destroyed after another has taken over through Init must leave that one registered.
RewardPanel::~RewardPanel() {
    if (s_instance == this) s_instance = nullptr;
}

RewardPanel* RewardPanel::Instance() {
    return s_instance;
}

void RewardPanel::Show(const std::vector<ShopTemplateActionsItems>* items,
                       const std::vector<ShopTemplateActionsMoney>* moneys,
                       const std::vector<ShopTemplateActionsPet>* pets, Currency curr,
                       const PayoutFrom& from) {
    const std::size_t before = m_state.rewards.size();
    Queue(items, moneys, pets, curr, from);
    // The size tells whether Queue accepted anything. Resume shows the front entry, which may be
    // an older payment than the one just added.
    if (m_state.rewards.size() != before && !m_open) Resume();
}

void RewardPanel::Queue(const std::vector<ShopTemplateActionsItems>* items,
                        const std::vector<ShopTemplateActionsMoney>* moneys,
                        const std::vector<ShopTemplateActionsPet>* pets, Currency curr,
                        const PayoutFrom& from) {
    PendingReward r;
    r.currency = curr;
    r.from = int(from.from);
    r.fromName = from.name;
    if (items) r.items = *items;
    if (moneys) r.money = *moneys;
    if (pets) r.pets = *pets;
    if (r.empty()) return;
    for (auto& m : r.money)
        m.name = std::string(CurrencyName(m.currency));
    m_state.rewards.push_back(std::move(r));
    store();
}

bool RewardPanel::Resume() {
    if (m_state.rewards.empty()) {
        m_open = false;
        return false;
    }
    m_open = true;
    fill();
    if (onChanged) onChanged();
    return true;
}

void RewardPanel::fill() {
    m_boxes.clear();
    const PendingReward& r = m_state.rewards.front();
    for (const auto& p : r.pets)
        m_boxes.push_back({Box::Kind::Creature, p.name, 1, p.Bonus});
    for (const auto& m : r.money)
        m_boxes.push_back({Box::Kind::Money, m.name, m.amount, m.Bonus});
    for (const auto& i : r.items)
        m_boxes.push_back({Box::Kind::Item, i.name, i.amount, i.Bonus});
    // Only the display is cut: with two pets, three moneys and four items the last three items get
    // no box but are still in the payment.
    if (m_boxes.size() > kBoxes) m_boxes.resize(kBoxes);
}

void RewardPanel::ClaimReward() {
    if (!m_open || m_state.rewards.empty()) return;
    PendingReward& r = m_state.rewards.front();
    if (PayoutSession::Current().OnIsland()) {
        // r refers into the vector, so the payment is moved out before the erase ends that
        // reference.
        PendingReward paid = std::move(r);
        m_state.rewards.erase(m_state.rewards.begin());
        // The queue is written before the payment's own slot save, so a close in between never
        // pays twice: at worst the goods are in the slot and no longer queued.
        store();
        if (!BuyHelper::Buy(&paid.items, &paid.money, &paid.pets, paid.currency, paid.where())) {
            // Creatures nothing could take wait at the back of the queue.
            PendingReward rest;
            rest.currency = paid.currency;
            rest.from = paid.from;
            rest.fromName = paid.fromName;
            rest.pets = std::move(paid.pets);
            m_state.rewards.push_back(std::move(rest));
            store();
            // No Resume here: with nothing else queued it would reopen at once on the creatures
            // that were just refused.
            m_open = false;
            return;
        }
    } else {
        std::vector<ShopTemplateActionsMoney> money = std::move(r.money);
        r.money.clear();
        const Currency curr = r.currency;
        // Copied before the erase, after which r must not be used.
        const PayoutFrom where = r.where();
        if (r.empty()) m_state.rewards.erase(m_state.rewards.begin());
        store();
        BuyHelper::Buy(nullptr, &money, nullptr, curr, where);
        // Items and creatures wait for an island, where Resume shows them again.
        m_open = false;
        return;
    }
    m_open = false;
    Resume();
}

void RewardPanel::store() {
    PendingRewards::Save(m_folder, m_state);
}
