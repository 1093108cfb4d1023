/*
 * Takes drop requests from the event bus, works out the landing point from the player's pose and
 * hands the stacks to the bag manager.
 */
#include "items/DropItems.h"

#include "items/DropBox.h"

#include "player/MyPlayer.h"

#include "core/Events.h"

DropItems::DropItems(PoseReader pose) : m_pose(pose) {
    Events::instance().AddListener<EventPlayerDropItem>(this, &DropItems::ActionPlayerDropItem);
}

DropItems::~DropItems() {
    Events::instance().RemoveListener<EventPlayerDropItem>(this, &DropItems::ActionPlayerDropItem);
}

void DropItems::ActionPlayerDropItem(const EventPlayerDropItem& e) {
    DropOverload(e.items, e.dropType);
}

void DropItems::DropOverload(std::vector<SavePlayerItems>* items, DropBoxDropType dropType) {
    if (!items) return;
    // Without a reader the default pose applies, so an ordinary drop lands at (0, 5, 5).
    const Pose p = m_pose ? m_pose() : Pose{};
    const glm::vec3 at =
        dropType == DropBox::DropType::death ? p.position : p.position + 5.f * p.forward + 5.f * p.up;
    MyPlayer::instance().dropBox.PlayerDropItem(*items, at, dropType);
}
