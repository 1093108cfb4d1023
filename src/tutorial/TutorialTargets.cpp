// The director's target seeking: the nearest tree (or apple tree) ahead of the player, and the
// nearest creature, pointed at by the world target marker.
#include "tutorial/TutorialController.h"

#include "creatures/SpawnAnimalController.h"
#include "hud/PanelInteraction.h"
#include "player/UserControlPerson.h"
#include "world/SpawnResourceController.h"

#include "core/MyUtils.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"

namespace Verdane::Interface::Game::Tutorial {

// Forgets the last target and starts a search that runs until its routine is stopped. A second
// call without stopping the first would leave two searches moving the same marker.
void TutorialController::SetToTarget(int typeId, TargetUI::TargetAnimationType animationType) {
    targetPosition = glm::vec3(0);
    listenTargetFind();
    startRoutine(seekResource(typeId, animationType));
}

void TutorialController::SetToTargetAnimal(int typeId) {
    targetPosition = glm::vec3(0);
    listenTargetFind();
    startRoutine(seekCreature(typeId));
}

engine::Routine TutorialController::seekResource(int typeId, TargetUI::TargetAnimationType type) {
    for (;;) {
        const UserControlPerson* player = UserControlPerson::instance();
        const auto* spawner = engine().findObjectOfType<SpawnResourceController>();
        const engine::Camera* camera = engine::Camera::main();
        if (player && spawner) {
            // Without a main camera the search looks along positive z.
            const glm::vec3 forward = camera ? camera->gameObject().transform().forward() : glm::vec3(0, 0, 1);
            // Nearness is measured from a point 40 units ahead of the player, which favours what
            // is in view. A tree 30 units ahead is 10 from that point, while one 15 units behind
            // is 55 away and loses.
            const glm::vec3 near = MSystem::Utility::MyUtils::GetNear(spawner->GetObject(typeId), player->position() + forward * 40.0f);
            // None found: no marker this time, another look in a second.
            if (near != glm::vec3(0)) {
                // The marker floats 10 units above the object's position.
                targetPosition = near + glm::vec3(0, 10, 0);
                if (TargetUI* marker = targetUI.get()) marker->SetTargetPosition(targetPosition, type);
                // The action panel is also told where the quest target is, except for the spear
                // type.
                if (type != TargetUI::TargetAnimationType::Spear)
                    if (PanelInteraction* action = PanelInteraction::Instance())
                        action->questTargetPosition = targetPosition;
            }
        }
        // One look a second is enough for things that stand still, and it lets the choice change
        // as the player walks or turns.
        co_await engine::waitSeconds(1);
    }
}

// Unlike seekResource, this measures from the player's own position, so a creature behind can be
// chosen, and it leaves the action panel alone.
engine::Routine TutorialController::seekCreature(int typeId) {
    for (;;) {
        const UserControlPerson* player = UserControlPerson::instance();
        const auto* spawner = engine().findObjectOfType<SpawnAnimalController>();
        if (player && spawner) {
            const glm::vec3 near = MSystem::Utility::MyUtils::GetNear(spawner->GetObject(typeId), player->position());
            // A zero vector means no creature was found, and the marker then keeps its last
            // position.
            if (near != glm::vec3(0)) {
                targetPosition = near + glm::vec3(0, 10, 0);
                if (TargetUI* marker = targetUI.get())
                    marker->SetTargetPosition(targetPosition, TargetUI::TargetAnimationType::Spear);
            }
        }
        // Creatures move, so the marker is set again every frame to stay above them.
        co_await engine::endOfFrame();
    }
}

} // namespace Verdane::Interface::Game::Tutorial
