#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

class UniqueObject;

/// One wild creature's health as the creature ledger keeps it.
struct AttackAnimal {
    std::int32_t hp = 0;      ///< health left; starts at the template's max_hp
    std::int32_t id = 0;      ///< the creature object's unique id
    std::string templateName; ///< the creature's template name
    std::int32_t maxHp = 0;   ///< the template's max_hp
    std::vector<std::pair<std::string, std::int32_t>> additem; ///< extra items paid on the kill
};

/// What a kill yields: item goods by name and count, and gold.
struct AnimalLoot {
    std::vector<std::pair<std::string, std::int32_t>> items;
    std::int32_t gold = 0;
};

/// The creature ledger as the player's hits reach it: health records by unique id, kills with
/// their despawn and respawn, and the drops. The creatures subsystem installs its ledger; until
/// then no creature has a record, so hits on creatures do nothing.
class AnimalsManager {
public:
    virtual ~AnimalsManager() = default;
    /// The creature's record, made at full health on first use; none while it is despawned on the
    /// current island or when no template has the type id.
    virtual AttackAnimal* GetAnimal(std::int32_t /*uniqueId*/, std::int32_t /*typeId*/) { return nullptr; }
    /// Lowers the health by the damage truncated toward zero; true when that kills. False without
    /// a record. The item name is passed along with the hit.
    virtual bool Attack(AttackAnimal* record, float damage, const std::string& itemName);
    /// The kill: the creature dies and hides, its record goes and its respawn is queued.
    virtual void Remove(std::int32_t /*uniqueId*/) {}
    /// The kill's drops: the template's weighted lists and own drops, then the record's extras.
    virtual AnimalLoot AddItem(const AttackAnimal& /*record*/) { return {}; }
    /// The creature survived a hit: its controller turns to it.
    virtual void OnAttacked(UniqueObject& /*creature*/) {}
    /// Forgets every health record: a new game's creatures are unhurt (a slot load keeps them).
    virtual void ClearHealth() {}

    static AnimalsManager& Current();
    /// Installs the ledger (not owned); none goes back to no creatures.
    static void Install(AnimalsManager* ledger);
};
