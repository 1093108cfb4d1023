#pragma once

#include <string>

/// One thing the player did that a quest may count, as its producer reports it: the kind, what
/// it concerns (an item, its kind and an amount), where it came from, with what it was done, and
/// where the player stood. The log turns it into its typed record.
struct PlayerAction {
    enum class Kind {
        Get,
        Use,
        Spend,
        Destruction,
        Implement,
        Button,
        Accustom,
        CallPet,
        Resurrect,
        Enter,
        Exit
    };
    /// Where it came from; None with a name is a plain where-from, None without one is none.
    enum class From {
        None,
        Craft,
        Take,
        Shop,
        Offer,
        Quest,
        GoldGacha,
        CrystalGacha,
        Resource,
        Creature,
        DailyReward
    };
    /// What the record names.
    enum class What {
        Item,
        Currency,
        Creature,
        Resource,
        Building,
        Quest,
        Offer,
        GoldGacha,
        CrystalGacha,
        DailyReward,
        InventorySlot,
        Button,
        None
    };
    /// With what: a currency (member name in `with`), a tool (`with` its name, `withType` its
    /// WeaponType, "Fist" and Hand for the bare hand) or the pet (`with` its creature name).
    enum class With { None, Currency, Instrument, Creature };

    Kind kind = Kind::Use;
    std::string what{};
    int whatType = 0; ///< the item's WeaponType
    float amount = 1;
    From from = From::None;
    std::string fromName{};
    float x = 0, z = 0;
    What whatKind = What::Item;
    /// The currency a payment was made in ("GOLD", ...), the tool or the pet; see withKind.
    std::string with{};
    With withKind = With::None;
    int withType = 0; ///< the tool's WeaponType
    /// False for the records that carry neither position nor time (the quest menu button).
    bool placed = true;

    friend bool operator==(const PlayerAction&, const PlayerAction&) = default;
};

/// The action log as its producers feed it. The log installs itself, stamping each record with
/// the network time; until then the records go nowhere.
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
