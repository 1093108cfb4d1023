#pragma once

#include "economy/RouletteCollection.h"

#include <cstdint>
#include <functional>

class RewardPanel;

/// One egg page of the gacha: cracking one or ten eggs for the entry's currency, and the page's
/// daily milestones.
///
/// A crack takes the price, draws one prize per egg, adds the bonus events' extras and hands
/// the goods to the reward window's queue at once (kept across a close), but the window shows
/// them only when the egg has cracked, ANIM_TIME seconds of real time later. That window is the
/// one place that pays a crack.
class EggGacha {
public:
    static constexpr int COUNT_1 = 1;
    static constexpr int COUNT_2 = 10;
    static constexpr float ANIM_TIME = 3.0f;
    static constexpr std::int64_t ROULETTE_DAY = 86400;
    /// The descriptor that milestone records carry.
    static constexpr const char* kMilestoneSource = "RouletteDailyReward";

    /// Seconds since 1970 on the device clock.
    using DeviceSeconds = std::function<std::int64_t()>;

    EggGacha(Currency currency, RouletteAwardsTemplate award, RewardPanel& rewards,
             RouletteAwards::RandomInt random, DeviceSeconds now);

    /// NoPrizes: the entry has nothing to draw, so nothing is taken for it.
    enum class CrackResult { Cracked, NotEnoughMoney, Busy, NoPrizes };
    /// Cracks eggs (COUNT_1 or COUNT_2) at the entry's price for that many.
    CrackResult Crack(int eggs);
    /// Counts real time towards the reveal; the goods are shown when the egg has cracked.
    void Tick(float realSeconds);
    /// True between a crack and the reveal of its goods.
    bool Cracking() const { return m_revealIn > 0; }
    /// The goods the last crack drew, before the bonus extras.
    const RouletteAwards& LastDraw() const { return m_crashAwards; }
    /// Called when the goods are revealed.
    std::function<void()> onRevealed;

    Currency currency() const { return m_currency; }
    const RouletteAwardsTemplate& award() const { return m_award; }
    int maxCount() const { return m_maxCount; }
    /// The eggs cracked with this currency in the current milestone day.
    int count() const;

    /// Starts a new milestone day when the current one has ended: the count and the taken marks
    /// start again. A day end further away than one day is not believable (the device clock was
    /// turned back) and also starts a new day.
    void CheckDay();

    enum class MilestoneState { Below, CanTake, Taken };
    MilestoneState State(const RouletteAwardsDaily& milestone) const;
    /// Takes the reached milestone: marks it taken and puts its goods in the reward window's queue.
    /// False (nothing done) when it is below the count or taken already.
    bool TakeMilestone(const RouletteAwardsDaily& milestone);

private:
    void logRecords(int eggs) const;
    /// The spin's event, then one drop event per stack and per money record.
    void sendAnalytics(int eggs) const;

    Currency m_currency;
    RouletteAwardsTemplate m_award;
    int m_maxCount = 0;
    RewardPanel& m_rewards;
    RouletteAwards::RandomInt m_random;
    DeviceSeconds m_now;
    RouletteAwards m_crashAwards;
    float m_revealIn = 0;
};
