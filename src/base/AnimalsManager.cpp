/*
 * Keeps the installed creature ledger and supplies the default hit arithmetic, which changes only
 * the record it is given.
 */
#include "base/AnimalsManager.h"

#include "core/Installed.h"

#include <algorithm>
#include <cmath>

namespace {
Installed<AnimalsManager> g_ledger;
} // namespace

bool AnimalsManager::Attack(AttackAnimal* record, float damage, const std::string& /*itemName*/) {
    if (!record) return false;
    // Clamped because converting a float outside the int range is undefined; 7.9 takes 7 health,
    // NaN or infinity takes none.
    const float whole =
        std::isfinite(damage) ? std::clamp(std::trunc(damage), -2147483648.0f, 2147483520.0f) : 0.f;
    const std::int64_t hp = std::int64_t(record->hp) - std::int64_t(whole);
    record->hp = std::int32_t(std::clamp<std::int64_t>(hp, INT32_MIN, INT32_MAX));
    return record->hp <= 0;
}

AnimalsManager& AnimalsManager::Current() {
    return g_ledger.get();
}

void AnimalsManager::Install(AnimalsManager* ledger) {
    g_ledger.set(ledger);
}
