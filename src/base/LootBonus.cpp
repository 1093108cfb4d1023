#include "base/LootBonus.h"

#include "base/RouletteAwards.h"

namespace {
// A plain pointer, set by the bonus events' own static initialiser: constant initialisation
// keeps it safe from the order in which the files start.
LootBonus::Step g_step = nullptr;
} // namespace

RouletteAwards LootBonus::ForKill(const RouletteAwards& drop, std::vector<std::string>* creatures) {
    return g_step ? g_step(drop, creatures) : drop;
}

void LootBonus::Install(Step step) {
    g_step = step;
}
