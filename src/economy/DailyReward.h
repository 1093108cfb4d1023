#pragma once

#include "core/Currency.h"
#include "base/NetworkNow.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

/// One day of the login reward: an amount of one currency.
struct DailyRewardTemplate {
    static constexpr std::string_view xmlType = "daily_reward";
    Currency currency = Currency::GOLD;
    int amount = 0;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.attribute("currency", self.currency);
        f.attribute("amount", self.amount);
    }
};

/// The login reward table "data/daily_rewards": row i is day i + 1.
struct DailyRewardCollection {
    static constexpr std::string_view xmlType = "daily_rewards";
    std::vector<DailyRewardTemplate> Templates;
    template <class S, class F> static void xmlFields(S& self, F& f) {
        f.flat("daily_reward", self.Templates);
    }
    static std::optional<DailyRewardCollection> LoadFromTextAsset(std::string_view path);
};

/// The seven-day login cycle on network time, kept in two stored settings for the device:
/// "NextPushTime" (network second since 1900 from which the next reward is due) and
/// "RewardTime" (the day, 1 to 7, of the next reward; 0 before the first check).
///
/// A day counts as given only when it is collected: an offer left uncollected (the window
/// closed, the game quit) is offered again at the next check.
class DailyRewardCycle {
public:
    static constexpr int kDays = 7;
    static constexpr int FIRST_REWARD_BUILD = 3600, NEXT_REWARD_BUILD = 86400;
    static constexpr int FIRST_REWARD_TEST = 5, NEXT_REWARD_TEST = 5;

    DailyRewardCycle(NetworkNow now, int firstReward = FIRST_REWARD_BUILD,
                     int nextReward = NEXT_REWARD_BUILD);

    struct Offer {
        int day = 1; ///< 1 to 7
        DailyRewardTemplate reward;
    };
    /// The reward due now, if any; it stays offered until collected or the next check. Without
    /// settled network time nothing is due and the last offer stands. The first check
    /// ever starts the cycle: day 1 comes firstReward seconds later. A check nextReward seconds
    /// or more after the due time starts again at day 1.
    std::optional<Offer> Check(const DailyRewardCollection& table);
    /// Credits the offer of the last check to the wallet and moves the cycle on; the collected
    /// day, or none when nothing was offered.
    std::optional<int> Collect();
    const std::optional<Offer>& Offered() const { return m_offer; }

    /// The stored state; out-of-range values read as a fresh day-1 cycle.
    static int RewardDay();
    static std::int64_t RewardTime();
    /// Whole seconds from 1900-01-01 to the time.
    static std::int64_t SecondsSince1900(const engine::DateTime& t);

private:
    NetworkNow m_now;
    int m_first, m_next;
    std::optional<Offer> m_offer;
    std::int64_t m_offeredAt = 0;
};
