#pragma once

#include "core/WorldEvents.h"

#include <glm/vec3.hpp>

/// Turns drop requests from the bus into bags of the hub's bag manager. A death bag lies where
/// the player stands; any other lands 5 units ahead of and 5 above the player (the bag object
/// then settles on the ground). Listens while it lives.
class DropItems {
public:
    /// Where the player stands and faces.
    struct Pose {
        glm::vec3 position{0, 0, 0};
        glm::vec3 forward{0, 0, 1};
        glm::vec3 up{0, 1, 0};
    };
    using PoseReader = Pose (*)();

    explicit DropItems(PoseReader pose);
    ~DropItems();
    DropItems(const DropItems&) = delete;
    DropItems& operator=(const DropItems&) = delete;

    void DropOverload(std::vector<SavePlayerItems>* items, DropBoxDropType dropType);

private:
    void ActionPlayerDropItem(const EventPlayerDropItem& e);
    PoseReader m_pose;
};
