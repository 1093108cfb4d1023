/*
 * Answers the action button's questions about nearby objects by looking at their components and
 * passing the work on. While enabled, the component is the installed InteractionWorld. Lists of
 * what is near come from the PlayerAutoTarget it refers to, tools and gathering data from the
 * resource table, and strikes and gathering go to MyPlayer. For hand actions an altar on the
 * object takes precedence over an activator there or on its parent.
 */
#include "game/IslandInteraction.h"

#include "activators/Activator.h"

#include "player/AltarController.h"
#include "player/MyPlayer.h"
#include "player/PlayerAutoTarget.h"
#include "world/ResourceObject.h"
#include "base/ResourcesTemplate.h"
#include "base/SavePoint.h"

#include "core/ParseObjects.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"

void IslandInteraction::OnEnable() {
    InteractionWorld::Install(this);
}

void IslandInteraction::OnDisable() {
    // Uninstalls only itself, so if another world was installed in the meantime, that one stays in
    // place.
    if (&InteractionWorld::Current() == this) InteractionWorld::Install(nullptr);
}

// Rebuilds m_near on each call, leaving out dead references and inactive objects. The returned
// reference is to that shared list, so the next call changes what an earlier caller still holds;
// without an auto target it is empty.
const std::vector<engine::GameObject*>& IslandInteraction::Resources() {
    m_near.clear();
    if (PlayerAutoTarget* near = autoTarget.get())
        for (const auto& r : near->Resources)
            if (engine::GameObject* o = r.get(); o && o->activeInHierarchy()) m_near.push_back(o);
    return m_near;
}

engine::GameObject* IslandInteraction::GetResource() {
    PlayerAutoTarget* near = autoTarget.get();
    return near ? near->GetResource() : nullptr;
}

void IslandInteraction::RemoveResource(engine::GameObject* target) {
    if (PlayerAutoTarget* near = autoTarget.get()) near->RemoveResource(target);
}

namespace {
const ResourcesTemplate* kindOf(int typeId) {
    auto table = ParseObjects::instance().resources();
    return table ? table->GetResource(std::int32_t(typeId)) : nullptr;
}
} // namespace

// An empty result means no kind was found for the id, which differs from any actual tool.
std::optional<WeaponType> IslandInteraction::ResourceTool(int typeId) {
    if (const ResourcesTemplate* kind = kindOf(typeId)) return kind->type;
    return std::nullopt;
}

// A UniqueObject that is not a ResourceObject is ignored.
void IslandInteraction::ResourceHit(UniqueObject& resource, WeaponType tool) {
    if (auto* r = dynamic_cast<ResourceObject*>(&resource)) r->Hit(tool);
}

void IslandInteraction::ResourceGather(UniqueObject& resource, int typeId) {
    if (const ResourcesTemplate* kind = kindOf(typeId)) MyPlayer::instance().ResourceGather(&resource, kind);
}

bool IslandInteraction::IsResource(engine::GameObject& object) {
    return object.getComponent<ResourceObject>() != nullptr;
}

bool IslandInteraction::IsAnimal(engine::GameObject& object) {
    return object.getComponent<UniqueObject>() != nullptr;
}

void IslandInteraction::PlayerAttackAnimals(UniqueObject& creature) {
    MyPlayer::instance().PlayerAttackAnimals(&creature);
}

namespace {
AltarController* altarOn(engine::GameObject& object) {
    return object.getComponent<AltarController>();
}
/// The activator on the object, else on its parent.
Verdane::Incendent::Activator* activatorOn(engine::GameObject& object) {
    if (auto* a = object.getComponent<Verdane::Incendent::Activator>()) return a;
    // The search goes one level up: an activator on a grandparent is not found, and an object
    // without a parent yields null.
    engine::Transform* parent = object.transform().parent();
    return parent ? parent->gameObject().getComponent<Verdane::Incendent::Activator>() : nullptr;
}
} // namespace

bool IslandInteraction::IsSavePoint(engine::GameObject& object) {
    return object.getComponent<SavePoint>() != nullptr;
}

bool IslandInteraction::IsActivable(engine::GameObject& object) {
    if (AltarController* altar = altarOn(object)) return altar->CanUse();
    Verdane::Incendent::Activator* activator = activatorOn(object);
    return activator && activator->IsActivable();
}

void IslandInteraction::Activate(engine::GameObject& object) {
    if (AltarController* altar = altarOn(object)) {
        // An altar that cannot be used still ends the action here, matching IsActivable, so an
        // activator is not tried in its place.
        if (altar->CanUse()) altar->ActivateButton();
        return;
    }
    if (Verdane::Incendent::Activator* activator = activatorOn(object)) activator->OnActivate();
}

void IslandInteraction::Found(engine::GameObject& object) {
    if (Verdane::Incendent::Activator* activator = activatorOn(object)) activator->OnFound();
}
