#pragma once

#include "core/MessageTypes.h"

#include <string_view>

/// The payout path through which the games service's rewards reach the wallet. The shop and
/// rewards subsystem installs the real one; until then a payout is refused and logged.
class RewardPayout {
public:
    virtual ~RewardPayout() = default;
    /// Credits amount of currency; false when it could not be paid. `reason` names it in the log.
    virtual bool Pay(Currency currency, int amount, std::string_view reason) = 0;

    static RewardPayout& Current();
    /// Installs a payout path (not owned); none goes back to refusing.
    static void Install(RewardPayout* payout);
};
