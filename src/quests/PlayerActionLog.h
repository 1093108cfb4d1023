#pragma once

#include <string>

/// One thing the player did that a quest may count, as the hub reports it: the kind, what it
/// concerns (an item, its kind and an amount), where it came from, and where the player stood.
struct PlayerAction {
    enum class Kind { Get, Use, Spend };
    enum class From { None, Craft, Take, Shop, Offer, Quest, GoldGacha, CrystalGacha };
    /// What the record names: an item, an amount of a currency or a creature.
    enum class What { Item, Currency, Creature };

    Kind kind = Kind::Use;
    std::string what;
    int whatType = 0; ///< the item's WeaponType
    float amount = 1;
    From from = From::None;
    std::string fromName;
    float x = 0, z = 0;
    What whatKind = What::Item;
    /// The currency a payment was made in ("GOLD", ...), empty when none.
    std::string with;

    friend bool operator==(const PlayerAction&, const PlayerAction&) = default;
};

/// The quest engine's action log as the hub feeds it. The log installs itself, stamping each
/// record with the network time; until then the records go nowhere.
class PlayerActionLog {
public:
    virtual ~PlayerActionLog() = default;
    virtual void AddAction(const PlayerAction& /*action*/) {}

    static PlayerActionLog& Current();
    /// Installs the log (not owned); none goes back to dropping records.
    static void Install(PlayerActionLog* log);
};
