/*
 * Runs a cycle of daily rewards on network time, keeping the day number and the next due time in
 * the settings. Check decides whether a reward is due and holds it as the current offer; Collect
 * pays that offer and stores the next day and due time. Collect therefore needs an earlier Check
 * that returned an offer.
 */
#include "economy/DailyReward.h"

#include "core/PlayerPrefsX.h"
#include "core/XmlTable.h"
#include "items/Balance.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/settings/SettingsStore.h"

namespace {

constexpr const char* kRewardTime = "NextPushTime";
// Despite its wording this key holds the day number; the due time is under the key above.
constexpr const char* kRewardDay = "RewardTime";

engine::SettingsStore* settings() {
    engine::Engine* e = engine::Engine::current();
    return e ? &e->settings() : nullptr;
}

void store(std::int64_t time, int day) {
    PlayerPrefsX::SetLong(kRewardTime, time);
    if (engine::SettingsStore* s = settings()) s->setInt(kRewardDay, day);
}

} // namespace

std::optional<DailyRewardCollection> DailyRewardCollection::LoadFromTextAsset(std::string_view path) {
    return readXmlTableAsset<DailyRewardCollection>(path);
}

DailyRewardCycle::DailyRewardCycle(NetworkNow now, int firstReward, int nextReward)
    : m_now(std::move(now)), m_first(firstReward), m_next(nextReward) {}

int DailyRewardCycle::RewardDay() {
    engine::SettingsStore* s = settings();
    const int day = s ? s->getInt(kRewardDay, 0) : 0;
    // Day 0 means the cycle has not started; a stored value outside 0 to kDays counts as day 1.
    return day >= 0 && day <= kDays ? day : 1;
}

std::int64_t DailyRewardCycle::RewardTime() {
    return PlayerPrefsX::GetLong(kRewardTime, 0);
}

std::int64_t DailyRewardCycle::SecondsSince1900(const engine::DateTime& t) {
    static const std::int64_t base = engine::DateTime::fromParts(1900, 1, 1).ticks;
    // Whole seconds, the fraction dropped: midnight of 2 January 1900 gives 86400.
    return (t.ticks - base) / engine::DateTime::kTicksPerSecond;
}

std::optional<DailyRewardCycle::Offer> DailyRewardCycle::Check(const DailyRewardCollection& table) {
    const auto time = m_now ? m_now() : std::nullopt;
    if (!time) return std::nullopt;
    // Cleared only once the time is known, so a failed time query leaves an earlier offer
    // collectable.
    m_offer.reset();
    const std::int64_t now = SecondsSince1900(*time);
    int day = RewardDay();
    std::int64_t due = RewardTime();
    // Network time does not run back: a due time beyond the longest wait is a broken value.
    if (due > now + std::max(m_first, m_next)) due = now;
    if (now < due) return std::nullopt;
    // The first check offers nothing and only starts the wait: at 1000 with a first wait of 300 it
    // stores day 1, due at 1300.
    if (day == 0) {
        store(now + m_first, 1);
        return std::nullopt;
    }
    // A reward left for a whole further interval restarts the cycle: due at 1000 with an interval
    // of 500, the day still stands at 1499 and is 1 from 1500.
    if (now >= due + m_next) day = 1;
    if (day > int(table.Templates.size())) {
        engine::Log::error("daily rewards: no row for day {}", day);
        return std::nullopt;
    }
    m_offer = Offer{day, table.Templates[day - 1]};
    m_offeredAt = now;
    return m_offer;
}

std::optional<int> DailyRewardCycle::Collect() {
    if (!m_offer) return std::nullopt;
    const Offer offer = *m_offer;
    // Cleared before paying, so a second call without a new Check pays nothing.
    m_offer.reset();
    // Credited before the cycle moves on: a close between the two offers the day again rather
    // than losing it.
    Balance::Add(offer.reward.currency, float(offer.reward.amount));
    // The next wait counts from the moment of the offer, not of the collecting, and day kDays is
    // followed by day 1.
    store(m_offeredAt + m_next, offer.day < kDays ? offer.day + 1 : 1);
    return offer.day;
}
