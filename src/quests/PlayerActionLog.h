#pragma once

#include <string>

/// One thing the player did that a quest may count, as the hub reports it: the kind, what it
/// concerns (an item, its kind and an amount), where it came from, and where the player stood.
struct PlayerAction {
    enum class Kind { Get, Use, Spend, Destruction };
    enum class From { None, Craft, Take, Shop, Offer, Quest, GoldGacha, CrystalGacha, Resource, Creature };
    /// What the record names: an item, an amount of a currency, a creature or a resource.
    enum class What { Item, Currency, Creature, Resource };
    /// What `with` names: the currency of a payment, the tool of a hit, or the pet that struck.
    enum class With { Currency, Instrument, Pet };

    Kind kind = Kind::Use;
    std::string what;
    int whatType = 0; ///< the item's WeaponType
    float amount = 1;
    From from = From::None;
    std::string fromName;
    float x = 0, z = 0;
    What whatKind = What::Item;
    /// The currency a payment was made in ("GOLD", ...), the tool ("Fist" for bare hands) or
    /// the pet; empty when none.
    std::string with;
    With withKind = With::Currency;
    int withType = 0; ///< the tool's WeaponType

    friend bool operator==(const PlayerAction&, const PlayerAction&) = default;
};

/// The quest engine's action log as the hub feeds it. The log installs itself, stamping each
/// record with the network time; until then the records go nowhere.
class PlayerActionLog {
public:
    virtual ~PlayerActionLog() = default;
    virtual void AddAction(const PlayerAction& /*action*/) {}
    /// A record that may wait a few frames (gathering reports this way); at once by default.
    virtual void AddActionDelayed(const PlayerAction& action) { AddAction(action); }

    static PlayerActionLog& Current();
    /// Installs the log (not owned); none goes back to dropping records.
    static void Install(PlayerActionLog* log);
};
