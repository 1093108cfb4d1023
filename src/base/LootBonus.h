#pragma once

#include <string>
#include <vector>

class RouletteAwards;

/// The running bonus events' extras on a creature's loot, as the player's kills pay it. The bonus
/// events install their step when they are linked in; until then loot is paid as it dropped.
class LootBonus {
public:
    /// A loot bag holds no creatures: the step grants a creature extra itself and names it in
    /// creatures (when given), so that the kill can report it.
    using Step = RouletteAwards (*)(const RouletteAwards& drop, std::vector<std::string>* creatures);
    /// The drop with the extras of the events that run now; the creatures granted on top go
    /// into creatures.
    static RouletteAwards ForKill(const RouletteAwards& drop, std::vector<std::string>* creatures = nullptr);
    static void Install(Step step);
};
