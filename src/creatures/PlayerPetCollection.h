#pragma once

#include "creatures/PetSurroundings.h"
#include "base/SavePlayerPet.h"

#include "core/NPCColorEnum.h"

#include <map>
#include <string>
#include <vector>

class PlayerPet;
class ShopTemplateActionsPet;
struct NPCTemplate;

/// The creatures the player owns, by creature name, each with its HP and bought colours. Owning
/// is never undone; an owned creature at 0 HP waits for its resurrection.
class PlayerPetCollection {
public:
    std::map<std::string, TamePetsInfo> pets;
    /// The active pet that summoning places (not owned).
    PlayerPet* pet = nullptr;

    bool isTame(const std::string& name) const;
    /// Owned and at 0 HP or less.
    bool isDie(const std::string& name) const;
    /// 0 when not owned.
    float GetHP(const std::string& name) const;
    /// Only for an owned creature.
    void SetHP(const std::string& name, float value);
    bool isBuyColor(const std::string& name, NPCColorEnum color) const;

    /// Tames the creature at full HP with the colour bought; nothing when owned already.
    void BuyPet(const NPCTemplate& npc, NPCColorEnum color);
    /// Grants creature goods in order; a good naming no creature is skipped with a log line.
    void Buy(const std::vector<ShopTemplateActionsPet>& goods);
    /// Adds a bought colour to an owned creature (the caller has charged for it).
    void BuyColor(const std::string& name, NPCColorEnum color);
    /// Summons an owned creature beside the player, on the navigation areas it lives on.
    void CallPet(const NPCTemplate& npc, NPCColorEnum color);
    /// Brings a dead owned creature back to full HP, on an island only.
    void Resurrect(const NPCTemplate& npc);
};

/// Where the creature may be summoned: the first of diving, surface and bottom water it lives
/// in, else the walkable area when it walks, else nowhere.
PetArea SummonArea(const NPCTemplate& npc);
