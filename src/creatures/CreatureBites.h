#pragma once

class UniqueObject;

/// Where a wild creature's bite lands: on the player through the hub's hit, or on the active
/// pet. Tests install their own to count bites; the default hits the player's hub.
class CreatureBites {
public:
    virtual ~CreatureBites() = default;
    /// The creature bit the player for that damage.
    virtual void BitePlayer(UniqueObject* from, float damage);
    /// The creature bit the active pet.
    virtual void BitePet(UniqueObject* from, float damage);

    static CreatureBites& Current();
    /// Installs the receiver (not owned); none goes back to the default.
    static void Install(CreatureBites* bites);
};
