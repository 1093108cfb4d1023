/*
 * Turns drop events into bag records, and bag records into bag objects in the world. While enabled
 * it listens for two events: a player's drop is handed to the player's bag manager with a computed
 * position, and a record to be shown goes to SetBox, which picks a template, instantiates it and
 * binds the record. The pose, ground and water callbacks may each be left unset.
 */
#include "world/DropItems.h"

#include "base/DropBox.h"
#include "world/DropBoxObject.h"

#include "player/MyPlayer.h"

#include "core/Events.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/templates/Templates.h"

void DropItems::OnEnable() {
    // The flag keeps a repeated enable from registering the handlers twice.
    if (m_listening) return;
    Events::instance().AddListener<EventPlayerDropItem>(this, &DropItems::ActionPlayerDropItem);
    Events::instance().AddListener<EventDropItem>(this, &DropItems::ActionDropItem);
    m_listening = true;
}

void DropItems::OnDisable() {
    if (!m_listening) return;
    Events::instance().RemoveListener<EventPlayerDropItem>(this, &DropItems::ActionPlayerDropItem);
    Events::instance().RemoveListener<EventDropItem>(this, &DropItems::ActionDropItem);
    m_listening = false;
}

void DropItems::ActionPlayerDropItem(const EventPlayerDropItem& e) {
    DropOverload(e.items, e.dropType);
}

void DropItems::ActionDropItem(const EventDropItem& e) {
    SetBox(e.box);
}

void DropItems::DropOverload(std::vector<SavePlayerItems>* items, DropBoxDropType dropType) {
    if (!items) return;
    // Without a pose reader the default pose applies, so a bag that is not a death bag lands at
    // (0, 5, 5).
    const Pose p = pose ? pose() : Pose{};
    const glm::vec3 at =
        dropType == DropBox::DropType::death ? p.position : p.position + 5.f * p.forward + 5.f * p.up;
    MyPlayer::instance().dropBox.PlayerDropItem(*items, at, dropType);
}

void DropItems::SetBox(DropBox* box) {
    if (!box) return;
    std::string path = defaultBox;
    // The loop runs to the end, so the last entry wins when a kind is listed twice.
    for (const KindTemplate& k : kindTemplates)
        if (k.dropType == box->dropType) path = k.templatePath;
    engine::GameObject* bag =
        engine().templates().instantiate(path, glm::vec3(box->position), defaultRotation);
    if (!bag) return; // the store has said which template is missing
    if (auto* shown = bag->getComponent<DropBoxObject>()) shown->Set(box);
    const bool inWater = playerInWater && playerInWater();
    if (!inWater && static_cast<int>(box->dropType) < 20 && snapToGround) snapToGround(*bag);
}
