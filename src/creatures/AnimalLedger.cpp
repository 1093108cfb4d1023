/*
 * Moves a creature between two lists: a health record while it is being fought, and a timed
 * despawn record after its death. GetAnimal opens the first, Remove swaps it for the second, and
 * CheckSpawn drops the second when its time comes, after which GetAnimal can open a new record at
 * full health. Spawning and despawning are announced as events.
 */
#include "creatures/AnimalLedger.h"

#include "creatures/AnimalController.h"
#include "creatures/AnimalObject.h"
#include "creatures/NPCCollection.h"
#include "creatures/SpawnAnimalController.h"

#include "base/RouletteAwards.h"
#include "player/MyPlayer.h"

#include "core/Events.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/random/Random.h"

#include <algorithm>

namespace {

const NPCTemplate* templateNamed(const std::string& name) {
    const auto table = ParseObjects::instance().npcs();
    return table ? table->GetTemplateByName(name) : nullptr;
}

} // namespace

AnimalLedger& AnimalLedger::Instance() {
    static AnimalLedger ledger;
    return ledger;
}

AttackAnimal* AnimalLedger::GetAnimal(std::int32_t uniqueId, std::int32_t typeId) {
    // An open record is returned before the despawn check. The pointer stays valid while other
    // creatures are added, since map nodes don't move, but Remove or ClearHealth ends it.
    if (auto it = attackedAnimals.find(uniqueId); it != attackedAnimals.end()) return &it->second;
    if (!isNotDespawned(uniqueId)) return nullptr;
    const auto table = ParseObjects::instance().npcs();
    const NPCTemplate* t = table ? table->GetTemplateById(typeId) : nullptr;
    if (!t) return nullptr;
    AttackAnimal& a = attackedAnimals[uniqueId];
    a.hp = a.maxHp = t->stats.max_hp;
    a.templateName = t->name;
    a.id = uniqueId;
    return &a;
}

bool AnimalLedger::isNotDespawned(std::int32_t uniqueId) const {
    return std::none_of(despawnResource.begin(), despawnResource.end(),
                        [&](const ResourceDespawed& r) { return r.id == uniqueId && r.IsCurrentIsland(); });
}

void AnimalLedger::Remove(std::int32_t uniqueId) {
    // This default stands when the creature has no health record or its template name is no longer
    // found.
    std::int32_t respawn = NPCSProperties{}.respawn_time;
    if (auto it = attackedAnimals.find(uniqueId); it != attackedAnimals.end()) {
        if (const NPCTemplate* t = templateNamed(it->second.templateName))
            respawn = t->properties.respawn_time;
        attackedAnimals.erase(it);
    }
    Events::instance().Raise(EventAnimalDespawn(uniqueId));
    // Killed at play time 1000 with a respawn time of 300, the creature is due at 1300; CheckSpawn
    // accepts equality, so a call at exactly 1300 brings it back.
    despawnResource.emplace_back(uniqueId, MyPlayer::instance().statistic.time + respawn);
}

RouletteAwards AnimalLedger::Drops(const NPCTemplate& npc, engine::Random& random) {
    RouletteAwards bag;
    for (const NPCTemplateDropItemList& l : npc.list)
        if (!l.items.empty()) bag.AddAward(l.GetReward(random));
    bag.AddAward(npc.GetReward(random));
    return bag;
}

AnimalLoot AnimalLedger::AddItem(const AttackAnimal& record) {
    AnimalLoot loot;
    engine::Engine* e = engine::Engine::current();
    // Without a template or a running engine the random drops are skipped, but the record's extra
    // items are still handed over.
    if (const NPCTemplate* t = templateNamed(record.templateName); t && e) {
        const RouletteAwards bag = Drops(*t, e->random());
        for (const auto& i : bag.items)
            loot.items.emplace_back(i.name, std::int32_t(i.amount));
        for (const auto& m : bag.moneys)
            loot.gold += std::int32_t(m.amount);
    }
    for (const auto& extra : record.additem)
        loot.items.push_back(extra);
    return loot;
}

void AnimalLedger::OnAttacked(UniqueObject& creature) {
    if (auto* c = creature.gameObject().getComponent<AnimalController>()) c->OnAttacked();
}

void AnimalLedger::CheckSpawn(std::int64_t playTime) {
    // Walking backwards lets the erase shift only entries already visited. The record is copied
    // because its id is needed after the erase, and it leaves the list before the spawn message
    // goes out.
    for (std::size_t i = despawnResource.size(); i-- > 0;) {
        const ResourceDespawed r = despawnResource[i];
        if (r.time > playTime || !r.IsCurrentIsland()) continue;
        despawnResource.erase(despawnResource.begin() + std::ptrdiff_t(i));
        Events::instance().Raise(EventAnimalSpawn(r.id));
    }
}

void AnimalLedger::HideDespawned() {
    // Outside a scene with a spawn controller this does nothing; the records stay in the list.
    if (SpawnAnimalController* s = SpawnAnimalController::Instance()) s->Load();
}

void AnimalLedger::ShowDespawned() {
    if (SpawnAnimalController* s = SpawnAnimalController::Instance()) s->ShowDespawned();
}
