/*
 * Carries the active pet through summoning, HP changes and departure, and converts it to and from
 * its slot record. A nonzero id marks a pet as present, and template_ gives its species data.
 * SetPet and Load announce an arrival through WorldEvents; both departure paths end in leave,
 * which clears the pet and then tells PetSurroundings. AddHP also copies the HP into the owned
 * creatures' collection, so the value outlasts the active pet.
 */
#include "creatures/PlayerPet.h"

#include "creatures/NPCCollection.h"
#include "creatures/PetSurroundings.h"
#include "creatures/PlayerPetCollection.h"

#include "services/GPGSLogin.h"
#include "player/MyPlayer.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "core/MyDebug.h"
#include "core/ParseObjects.h"
#include "core/WorldEvents.h"

#include <algorithm>

namespace {

const NPCTemplate* creatureNamed(const std::string& name) {
    auto table = ParseObjects::instance().npcs();
    return table ? table->GetTemplateByName(name) : nullptr;
}

const NPCTemplate* creatureOf(std::int32_t id) {
    auto table = ParseObjects::instance().npcs();
    return table ? table->GetTemplateById(id) : nullptr;
}

// The bus carries templates as the listeners' handles; none of them changes one.
NPCTemplate* handle(const NPCTemplate* t) {
    return const_cast<NPCTemplate*>(t);
}

// Whether the creature can be out where the player is.
bool suitsMedium(const NPCTemplateTame& tame, const PetSurroundings::Player& p) {
    // Diving is tested before swimming. On land a creature with canSwim or canUnderwater is
    // refused, even if it can also walk.
    if (p.underWater) return tame.canUnderwater || tame.canBottom;
    if (p.onWater) return tame.canSwim || tame.canBottom;
    return !tame.canUnderwater && !tame.canSwim;
}

} // namespace

float PlayerPet::MAX_HP() const {
    return template_ ? float(template_->stats.max_hp) : 0;
}

void PlayerPet::SetPet(const std::string& petName, NPCColorEnum petColor, float hp, const glm::vec3& at,
                       const glm::quat& rot) {
    // The previous pet leaves before the new one is checked, so an unknown name or an unsuitable
    // medium ends with no pet out and id at 0.
    if (IsInit()) PetDie();
    const NPCTemplate* t = creatureNamed(petName);
    if (!t) return;
    template_ = t;
    PetSurroundings& world = PetSurroundings::Current();
    const PetSurroundings::Player player = world.player();
    const float reach = float(t->properties.stopping_distance);
    // A swimmer summoned toward the shore is placed back from it, a walker ahead of the player.
    const bool shore = world.RayTerrain(at, player.forward, reach);
    // With a reach of 4, the point at the origin and the player facing +z, a walker goes to z = 4;
    // a water creature with ground ahead goes to z = -4.
    glm::vec3 point = shore && t->tame.InWater() ? at - player.forward * reach : at + player.forward * reach;
    position = point;
    rotation = rot;
    name = petName;
    color = petColor;
    if (!suitsMedium(t->tame, player)) {
        template_ = nullptr;
        WorldEvents::SystemMsg(Localization::GetText("#CannotDoItHere"), "");
        return;
    }
    // If the mesh has no point within spawn_radius, the computed point is kept as it is.
    if (auto found = world.SamplePosition(point, float(t->properties.spawn_radius), PetArea::All))
        point = *found;
    position = point;
    HP = hp;
    // From here on IsInit is true; HP, position and template are already set, so listeners of the
    // events below see a complete pet.
    id = t->npc_id;
    GPGSLogin::NewTameAnimals(id);
    WorldEvents::TameNewPet();
    WorldEvents::TamePetUpdateHP();
    MyDebug::Log("pet HP " + std::to_string(HP) + " MAX_HP " + std::to_string(MAX_HP()));
}

void PlayerPet::leave(bool announce) {
    // The event carries the template, so it has to be raised before the pointer is cleared.
    if (announce) WorldEvents::TamePetDie(handle(template_));
    template_ = nullptr;
    id = 0;
    HP = 0;
    WorldEvents::TamePetUpdateHP();
    PetSurroundings::Current().PetLeft();
}

void PlayerPet::PetDie() {
    leave(true);
}

void PlayerPet::PetDieClose() {
    leave(false);
}

void PlayerPet::Load() {
    template_ = id != 0 ? creatureOf(id) : nullptr;
    // An id the creature table does not know is reset to 0, so IsInit does not report a pet
    // without species data.
    if (!template_) {
        id = 0;
        return;
    }
    WorldEvents::TameNewPet();
    WorldEvents::TamePetUpdateHP();
}

void PlayerPet::AddHP(float count) {
    if (MyPlayer::InfinityStat || !IsInit()) return;
    // With a maximum of 100, 90 + 25 stops at 100 and 30 - 50 stops at 0, which is a death.
    HP = std::clamp(HP + count, 0.0f, MAX_HP());
    // The record is written before PetDie, which clears template_ and with it the name needed
    // here. The stored 0 is what makes isDie answer true.
    if (collection && template_) collection->SetHP(template_->name, HP);
    if (HP <= 0)
        PetDie();
    else
        WorldEvents::TamePetUpdateHP();
}

void PlayerPet::Attacked(UniqueObject* attacker, float damage) {
    // Damage 5 takes 5 HP; damage 0 or -3 takes 1. The attack event follows even when the bite was
    // fatal.
    AddHP(damage > 0 ? -damage : -1.0f);
    WorldEvents::PetAttacked(attacker);
}

std::string PlayerPet::GetMaterialName() const {
    std::string colour = "NORMAL";
    for (const auto& entry : xmlEnumNames(color))
        if (entry.value == color) colour = std::string(entry.name);
    return "Materials/Dino/" + (template_ ? template_->name : std::string()) + "_" + colour;
}

SavePlayerPet MakeSavePlayerPet(const PlayerPet& pet) {
    SavePlayerPet r;
    r.id = pet.id;
    r.HP = pet.HP;
    r.type = pet.type;
    r.position = SerializableVector3(pet.position);
    r.isRiding = pet.isRiding;
    r.color = pet.color;
    return r;
}

// Raises no events and leaves name, rotation and collection at their defaults. Until collection is
// set, AddHP changes only the active pet and not the owned record.
PlayerPet GetPet(const SavePlayerPet& r) {
    PlayerPet pet;
    pet.position = glm::vec3(r.position);
    pet.type = r.type;
    pet.id = r.id;
    pet.color = r.color;
    pet.HP = r.HP;
    pet.isRiding = r.isRiding;
    pet.template_ = r.id != 0 ? creatureOf(r.id) : nullptr;
    return pet;
}
