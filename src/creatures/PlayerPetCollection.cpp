/*
 * Keeps the record of each owned creature by template name: its HP and the colours bought.
 * Purchases add records or colours, CallPet takes a stored HP and hands the creature to the active
 * PlayerPet, and Resurrect restores the HP and announces the return. The active pet writes its HP
 * back through SetHP, so a record with 0 HP or less stands for a dead creature that is still
 * owned.
 */
#include "creatures/PlayerPetCollection.h"

#include "creatures/NPCCollection.h"
#include "creatures/PetSurroundings.h"
#include "creatures/PlayerPet.h"

#include "base/ShopGoods.h"
#include "base/PlayerActionLog.h"
#include "services/Analytics.h"

#include "core/Localization.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"

#include "engine/log/Log.h"

#include <algorithm>

namespace {

std::string_view colourName(NPCColorEnum c) {
    for (const auto& entry : xmlEnumNames(c))
        if (entry.value == c) return entry.name;
    return "NORMAL";
}

// An accustom, call or resurrect record of one creature where the player stands.
void logCreature(PlayerAction::Kind kind, const std::string& name) {
    const glm::vec3 at = PetSurroundings::Current().player().position;
    PlayerAction a;
    a.kind = kind;
    a.what = name;
    a.whatKind = PlayerAction::What::Creature;
    a.amount = 1;
    a.x = at.x;
    a.z = at.z;
    PlayerActionLog::Current().AddAction(a);
}

} // namespace

bool PlayerPetCollection::isTame(const std::string& name) const {
    return pets.count(name) != 0;
}

// A creature that is not owned is not dead either; GetHP returns 0 for both, so HP alone cannot
// tell them apart.
bool PlayerPetCollection::isDie(const std::string& name) const {
    auto it = pets.find(name);
    return it != pets.end() && it->second.HP <= 0;
}

float PlayerPetCollection::GetHP(const std::string& name) const {
    auto it = pets.find(name);
    return it != pets.end() ? it->second.HP : 0;
}

void PlayerPetCollection::SetHP(const std::string& name, float value) {
    if (auto it = pets.find(name); it != pets.end()) it->second.HP = value;
}

// A record without a colour list counts as having no colour bought.
bool PlayerPetCollection::isBuyColor(const std::string& name, NPCColorEnum color) const {
    auto it = pets.find(name);
    if (it == pets.end() || !it->second.buyColor) return false;
    const auto& bought = *it->second.buyColor;
    return std::find(bought.begin(), bought.end(), color) != bought.end();
}

void PlayerPetCollection::BuyPet(const NPCTemplate& npc, NPCColorEnum color) {
    // Buying an owned creature again changes nothing: its HP is not refilled and the colour is not
    // added.
    if (isTame(npc.name)) return;
    Analytics::Current().LogEvent("Dinosaurs", "Tame", npc.name);
    // The log entry takes the player's position, which means something only on an island; the
    // purchase itself works without one.
    if (PetSurroundings::Current().IslandLoaded()) logCreature(PlayerAction::Kind::Accustom, npc.name);
    TamePetsInfo info;
    info.HP = float(npc.stats.max_hp);
    info.buyColor = std::vector<NPCColorEnum>{color};
    pets.emplace(npc.name, std::move(info));
}

void PlayerPetCollection::Buy(const std::vector<ShopTemplateActionsPet>& goods) {
    auto table = ParseObjects::instance().npcs();
    for (const ShopTemplateActionsPet& good : goods) {
        const NPCTemplate* t = table ? table->GetTemplateByName(good.name) : nullptr;
        if (!t) {
            // A catalogue naming a creature the table lacks must not cost the player the rest.
            engine::Log::error("creature good {} names no creature", good.name);
            continue;
        }
        BuyPet(*t, good.color);
    }
}

void PlayerPetCollection::BuyColor(const std::string& name, NPCColorEnum color) {
    auto it = pets.find(name);
    if (it == pets.end() || isBuyColor(name, color)) return;
    Analytics::Current().DinoColor(name, colourName(color));
    // The colour list is optional and has to be created before the first colour can be added.
    if (!it->second.buyColor) it->second.buyColor.emplace();
    it->second.buyColor->push_back(color);
}

// The first matching ability decides, water before land: a creature with both canSwim and canWalk
// is looked for on OnWater, not on Walkable.
PetArea SummonArea(const NPCTemplate& npc) {
    if (npc.tame.canUnderwater) return PetArea::Water;
    if (npc.tame.canSwim) return PetArea::OnWater;
    if (npc.tame.canBottom) return PetArea::Dno;
    return npc.tame.canWalk ? PetArea::Walkable : PetArea::None;
}

void PlayerPetCollection::CallPet(const NPCTemplate& npc, NPCColorEnum color) {
    if (!isTame(npc.name)) return;
    PetSurroundings& world = PetSurroundings::Current();
    const PetSurroundings::Player p = world.player();
    // The search starts ahead and to the right: for a player at the origin facing +z with +x to
    // the right, around (9, 0, 6), within a radius of 30.
    const auto found =
        world.SamplePosition(p.position + p.forward * 6.0f + p.right * 9.0f, 30, SummonArea(npc));
    // Without a suitable point the call ends before SetPet, so a pet already out stays.
    if (!found) {
        WorldEvents::SystemMsg(Localization::GetText("#CannotDoItHere"), "");
        return;
    }
    logCreature(PlayerAction::Kind::CallPet, npc.name);
    if (pet) pet->SetPet(npc.name, color, GetHP(npc.name), *found, p.rotation);
}

void PlayerPetCollection::Resurrect(const NPCTemplate& npc) {
    // Gives the caller no sign that nothing happened, which is why the timer service tests
    // IslandLoaded itself before it reports success.
    if (!PetSurroundings::Current().IslandLoaded()) return;
    Analytics::Current().LogEvent("Dinosaurs", "Resurrect", npc.name);
    // The HP is restored before the event, so a listener that reads the record finds the creature
    // alive. For a creature that is not owned, SetHP does nothing.
    SetHP(npc.name, float(npc.stats.max_hp));
    WorldEvents::TamePetResurrect(const_cast<NPCTemplate*>(&npc));
    logCreature(PlayerAction::Kind::Resurrect, npc.name);
}
