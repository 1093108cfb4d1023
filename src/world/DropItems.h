#pragma once

#include "core/WorldEvents.h"

#include "engine/objects/Component.h"

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include <functional>
#include <string>
#include <vector>

/// The island's link between the bag records and the world, while it is enabled: drop requests
/// from the bus become bags of the hub's bag manager (a death bag lies where the player stands;
/// any other lands 5 units ahead of and 5 above the player), and each bag to be shown becomes a
/// bag object made from the template of its kind.
class DropItems : public engine::Component {
public:
    /// Where the player stands and faces.
    struct Pose {
        glm::vec3 position{0, 0, 0};
        glm::vec3 forward{0, 0, 1};
        glm::vec3 up{0, 1, 0};
    };
    using PoseReader = std::function<Pose()>;
    /// The world's ground under a point: moves the object onto it (or leaves it where it is).
    using GroundSnap = std::function<void(engine::GameObject& bag)>;

    struct KindTemplate {
        DropBoxDropType dropType{};
        std::string templatePath;
    };

    PoseReader pose;
    /// Template path of bags whose kind has no entry below; its rotation turns every bag.
    std::string defaultBox;
    glm::quat defaultRotation{1, 0, 0, 0};
    std::vector<KindTemplate> kindTemplates;
    GroundSnap snapToGround;
    /// Whether the player is in or on the water, where bags keep their computed height.
    std::function<bool()> playerInWater;

    void OnEnable() override;
    void OnDisable() override;

    void DropOverload(std::vector<SavePlayerItems>* items, DropBoxDropType dropType);
    /// Makes the bag's object from its kind's template and binds it.
    void SetBox(DropBox* box);

private:
    void ActionPlayerDropItem(const EventPlayerDropItem& e);
    void ActionDropItem(const EventDropItem& e);
    bool m_listening = false;
};
