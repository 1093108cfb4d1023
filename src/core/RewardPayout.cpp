/*
 * Routes payouts to the installed object or to a static fallback that refuses them, so callers of
 * Current() need no null check; an installed object must stay alive until it is replaced.
 */
#include "core/RewardPayout.h"

#include "engine/log/Log.h"

namespace {
struct NoPayout final : RewardPayout {
    bool Pay(Currency currency, int amount, std::string_view reason) override {
        engine::Log::error("no payout path: {} of currency {} for {} not paid", amount, int(currency),
                           reason);
        return false;
    }
};
NoPayout g_none;
RewardPayout* g_current = nullptr;
} // namespace

RewardPayout& RewardPayout::Current() {
    return g_current ? *g_current : g_none;
}

void RewardPayout::Install(RewardPayout* payout) {
    g_current = payout;
}
