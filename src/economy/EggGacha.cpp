/*
 * Cracks gacha eggs for a currency and pays out the page's daily milestones. A crack goes through
 * its refusal checks, then records the spend, takes the price, draws prizes, adds the bonus extras
 * and queues the result in the reward panel; ticks of real time then count down to the reveal. The
 * egg count, the end of the milestone day and the taken marks live in GachaCounters under the
 * currency, not in the object. Milestones read that count, so they depend on cracks having raised
 * it and on the day check having cleared it.
 */
#include "economy/EggGacha.h"

#include "services/Analytics.h"

#include "economy/EssencesBonusManager.h"
#include "economy/GachaCounters.h"
#include "base/PayoutSession.h"
#include "economy/RewardPanel.h"
#include "economy/ShopTemplate.h"
#include "items/Balance.h"

#include <algorithm>

namespace {

PlayerAction::From gachaFrom(Currency c) {
    return c == Currency::CRYSTAL_EGG ? PlayerAction::From::CrystalGacha : PlayerAction::From::GoldGacha;
}

std::string gachaName(Currency c) {
    return c == Currency::CRYSTAL_EGG ? "FromCrystalGacha" : "FromGoldGacha";
}

// Off an island there is no player position to ask for, so the records carry 0, 0.
glm::vec2 playerXZ() {
    PayoutSession& s = PayoutSession::Current();
    return s.OnIsland() ? s.PlayerXZ() : glm::vec2{0, 0};
}

} // namespace

EggGacha::EggGacha(Currency currency, RouletteAwardsTemplate award, RewardPanel& rewards,
                   RouletteAwards::RandomInt random, DeviceSeconds now)
    : m_currency(currency), m_award(std::move(award)), m_rewards(rewards), m_random(std::move(random)),
      m_now(std::move(now)) {
    // Read from the member, because the award parameter has already been moved from.
    m_maxCount = m_award.GetDaylyCountMax();
}

int EggGacha::count() const {
    return GachaCounters::Count(m_currency);
}

// Adds two records that differ only in kind and in the currency name, which the use record leaves
// empty. The amount is the number of eggs, not the price.
void EggGacha::logRecords(int eggs) const {
    const glm::vec2 xz = playerXZ();
    PlayerAction spend{.kind = PlayerAction::Kind::Spend,
                       .what = gachaName(m_currency),
                       .amount = float(eggs),
                       .from = gachaFrom(m_currency),
                       .fromName = gachaName(m_currency),
                       .x = xz.x,
                       .z = xz.y,
                       .with = std::string(CurrencyName(m_currency))};
    PlayerAction implement = spend;
    implement.kind = PlayerAction::Kind::Use;
    implement.with.clear();
    PlayerActionLog& log = PlayerActionLog::Current();
    // The order depends on the crack: a single egg logs use before spend, a larger crack logs
    // spend before use.
    if (eggs == COUNT_1) {
        log.AddAction(implement);
        log.AddAction(spend);
    } else {
        log.AddAction(spend);
        log.AddAction(implement);
    }
}

// Reads m_crashAwards, so it must run after the draw; the bonus extras are not in the reported
// drops.
void EggGacha::sendAnalytics(int eggs) const {
    Analytics& analytics = Analytics::Current();
    analytics.SpinRoulette(int(m_currency), eggs);
    std::vector<std::pair<std::string, int>> items, moneys;
    for (const auto& i : m_crashAwards.items)
        items.emplace_back(i.name, i.amount);
    for (const auto& m : m_crashAwards.moneys)
        moneys.emplace_back(std::string(CurrencyName(m.currency)), m.amount);
    analytics.RouletteAwards(int(m_currency), items, moneys);
}

EggGacha::CrackResult EggGacha::Crack(int eggs) {
    if (Cracking()) return CrackResult::Busy;
    // Negative weights count as zero, so weights 5 and -3 total 5. This test stands before the
    // price is taken, so an entry with nothing to draw costs nothing.
    int weight = 0;
    for (const auto& m : m_award.money)
        weight += std::max(0, m.weight);
    for (const auto& i : m_award.items)
        weight += std::max(0, i.weight);
    if (weight <= 0) return CrackResult::NoPrizes;
    // Any count other than COUNT_1 is charged cost10, so callers must pass only COUNT_1 or
    // COUNT_2.
    const int price = eggs == COUNT_1 ? m_award.cost1 : m_award.cost10;
    if (Balance::Get(m_currency) < float(price)) return CrackResult::NotEnoughMoney;
    logRecords(eggs);
    // The count rises by the number of eggs and may jump past a milestone: from 8, ten eggs give
    // 18, and a milestone at 10 can still be taken because State only tests for a lower count.
    GachaCounters::SetCount(m_currency, count() + eggs);
    Balance::Add(m_currency, -float(price));
    m_crashAwards = m_award.GetAwards(eggs, m_random);
    sendAnalytics(eggs);
    const EssenceSourceEnum source = m_currency == Currency::CRYSTAL_EGG ? EssenceSourceEnum::crystal_gacha
                                                                         : EssenceSourceEnum::gold_gacha;
    ShopTemplate shown;
    if (const EssencesBonusManager* bonuses = EssencesBonusManager::Instance())
        shown = bonuses->CheckForBonus(&m_crashAwards.items, &m_crashAwards.moneys, nullptr, source);
    else
        shown.items = m_crashAwards.items, shown.money = m_crashAwards.moneys;
    // Queued now, so a close during the animation loses nothing already paid for.
    m_rewards.Queue(&shown.items, &shown.money, &shown.pet, m_currency,
                    {gachaFrom(m_currency), gachaName(m_currency)});
    // This value is both the countdown and the busy flag: while it is above zero, Crack answers
    // Busy.
    m_revealIn = ANIM_TIME;
    return CrackResult::Cracked;
}

void EggGacha::Tick(float realSeconds) {
    if (!Cracking()) return;
    m_revealIn -= realSeconds;
    if (m_revealIn > 0) return;
    // Cleared before the callback, so onRevealed already sees the crack as finished and may start
    // another. An overshoot is dropped: a tick of 5 s on a 3 s countdown still reveals once.
    m_revealIn = 0;
    if (!m_rewards.IsOpen()) m_rewards.Resume();
    if (onRevealed) onRevealed();
}

void EggGacha::CheckDay() {
    const std::int64_t now = m_now();
    const std::int64_t end = GachaCounters::DayEnd(m_currency);
    // Both ends matter. With now at 1000, an end of 87400 is exactly one day ahead and keeps the
    // day; 87401 is too far and starts a new one, as does an end equal to now.
    if (now < end && end <= now + ROULETTE_DAY) return;
    GachaCounters::SetCount(m_currency, 0);
    GachaCounters::SetDayEnd(m_currency, now + ROULETTE_DAY);
    for (const auto& d : m_award.daily)
        GachaCounters::SetTaken(m_currency, d.count, false);
}

EggGacha::MilestoneState EggGacha::State(const RouletteAwardsDaily& milestone) const {
    if (count() < milestone.count) return MilestoneState::Below;
    return GachaCounters::Taken(m_currency, milestone.count) ? MilestoneState::Taken
                                                             : MilestoneState::CanTake;
}

bool EggGacha::TakeMilestone(const RouletteAwardsDaily& milestone) {
    if (State(milestone) != MilestoneState::CanTake) return false;
    GachaCounters::SetTaken(m_currency, milestone.count, true);
    // Through the reward window's kept queue: paid straight into the inventory, the goods would
    // be lost to a close before the next slot save while the taken mark stays.
    m_rewards.Show(&milestone.add_item, &milestone.add_money, nullptr, m_currency,
                   {PlayerAction::From::None, kMilestoneSource});
    const glm::vec2 xz = playerXZ();
    PlayerAction used;
    used.kind = PlayerAction::Kind::Use;
    used.what = used.fromName = kMilestoneSource;
    used.x = xz.x;
    used.z = xz.y;
    PlayerActionLog::Current().AddAction(used);
    return true;
}
