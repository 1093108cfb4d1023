#pragma once

class RouletteAwards;

/// The running bonus events' extras on a creature's loot, as the player's kills pay it. The bonus
/// events install their step when they are linked in; until then loot is paid as it dropped.
class LootBonus {
public:
    using Step = RouletteAwards (*)(const RouletteAwards& drop);
    /// The drop with the extras of the events that run now.
    static RouletteAwards ForKill(const RouletteAwards& drop);
    static void Install(Step step);
};
