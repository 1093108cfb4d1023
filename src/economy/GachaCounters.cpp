/*
 * Builds one text key per currency and counter, then reads or writes the value under it. The egg
 * count goes through the engine's settings, the day end and the taken marks through PlayerPrefsX.
 * Changing a key's text orphans the values players have already saved.
 */
#include "economy/GachaCounters.h"

#include "core/PlayerPrefsX.h"
#include "base/ShopGoods.h"

#include "engine/app/Engine.h"
#include "engine/settings/SettingsStore.h"

#include <algorithm>

namespace {
// Null while no engine is current; Count then reads 0 and SetCount drops the write.
engine::SettingsStore* settings() {
    engine::Engine* e = engine::Engine::current();
    return e ? &e->settings() : nullptr;
}
} // namespace

namespace GachaCounters {

std::string CountKey(Currency currency) {
    return "RouletteCount" + std::string(CurrencyName(currency));
}

std::string DayEndKey(Currency currency) {
    return "NextRouletteTime" + std::string(CurrencyName(currency));
}

std::string TakenKey(Currency currency, int milestoneCount) {
    return "RouletteCountDayisTaked" + std::string(CurrencyName(currency)) + std::to_string(milestoneCount);
}

int Count(Currency currency) {
    engine::SettingsStore* s = settings();
    // Clamped on reading as well as on writing, so a stored -5 reads as 0.
    return s ? std::clamp(s->getInt(CountKey(currency), 0), 0, kMaxCount) : 0;
}

void SetCount(Currency currency, int count) {
    if (engine::SettingsStore* s = settings()) s->setInt(CountKey(currency), std::clamp(count, 0, kMaxCount));
}

std::int64_t DayEnd(Currency currency) {
    return PlayerPrefsX::GetLong(DayEndKey(currency), 0);
}

void SetDayEnd(Currency currency, std::int64_t second) {
    PlayerPrefsX::SetLong(DayEndKey(currency), second);
}

bool Taken(Currency currency, int milestoneCount) {
    return PlayerPrefsX::GetBool(TakenKey(currency, milestoneCount));
}

void SetTaken(Currency currency, int milestoneCount, bool taken) {
    PlayerPrefsX::SetBool(TakenKey(currency, milestoneCount), taken);
}

} // namespace GachaCounters
