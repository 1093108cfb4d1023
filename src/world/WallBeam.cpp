/*
 * Decides which model a wall's end post shows by casting rays for neighbouring walls and posts.
 * UpdateBeam casts three rays per post through ChechRay, keeps the answers in Res1 to Res3 and
 * chooses the beam, the angle piece or neither through SetActiveBeam. When a ray meets another
 * post, the current one gives up its model and collider, and the decision passes to the post it
 * met.
 */
#include "world/WallBeam.h"

#include "world/BuildBlock.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/gtc/quaternion.hpp>

#include <vector>

void WallBeam::Awake() {
    BC = gameObject().getComponent<engine::BoxCollider>();
}

void WallBeam::DisableBeam() {
    SetActiveBeam(0);
    if (BC) BC->setEnabled(false);
}

// State 0 hides both models, 1 shows the beam and 2 the angle piece, falling back to the beam when
// there is no angle piece. Other values change nothing.
void WallBeam::SetActiveBeam(int state) {
    engine::GameObject* beam = goBeam.get();
    engine::GameObject* angle = goAngle.get();
    switch (state) {
    case 0:
        if (beam) beam->setActive(false);
        if (angle) angle->setActive(false);
        break;
    case 1:
        if (beam) beam->setActive(true);
        if (angle) angle->setActive(false);
        break;
    case 2:
        if (angle) {
            angle->setActive(true);
            if (beam) beam->setActive(false);
        } else if (beam) {
            beam->setActive(true);
        }
        break;
    default:
        break;
    }
}

// Gives 2 for another post, which is kept in collBeam, 1 for another wall and 0 for neither. A
// post wins whatever the order of the hits: a wall only notes 1 and the walk goes on, while a post
// returns at once.
int WallBeam::ChechRay(const glm::vec3& origin, const glm::vec3& direction, float length) {
    auto* world = engine().system<engine::PhysicsWorld>();
    if (!world) return 0;
    std::vector<engine::RaycastHit> hits;
    world->raycastAll({origin, direction}, length, hits);
    // The wall that carries the post is not a neighbour of its own ends.
    const BuildBlock* own = gameObject().getComponentInParent<BuildBlock>(true);
    int result = 0;
    for (const engine::RaycastHit& h : hits) {
        if (!h.gameObject || (own && own->IsOwn(h.gameObject))) continue;
        if (h.tag().find("HouseWallBean") != std::string::npos && h.gameObject != &gameObject()) {
            if (WallBeam* other = h.gameObject->getComponent<WallBeam>()) {
                collBeam = engine::Ref<WallBeam>(other);
                return 2;
            }
        }
        if (h.tag() == "House" && h.name().find("Wall") != std::string::npos) result = 1;
    }
    return result;
}

void WallBeam::UpdateBeam() {
    WallBeam* current = this;
    // Each step hands over to a post whose collider is still on; the bound keeps a damaged
    // layout from going round.
    for (int step = 0; step < 16; ++step) {
        const engine::Transform& t = current->transform();
        const glm::vec3 at = t.position();
        const float d = current->dist;
        current->Res1 = current->ChechRay(at, t.right(), d);
        current->Res2 = current->ChechRay(at, -t.right(), d);
        // This ray starts ahead of the post and runs back through it. With d = 3 it starts 1 in
        // front, is 4.5 long and ends 3.5 behind.
        current->Res3 = current->ChechRay(at + t.forward() * (d / 3), -t.forward(), d * 1.5f);
        current->SetActiveBeam(0);
        const bool joint = current->Res1 == 2 || current->Res2 == 2 || current->Res3 == 2;
        if (!joint) break;
        if (current->BC) current->BC->setEnabled(false);
        WallBeam* next = current->collBeam.get();
        // The joint has no further post to hand over to, so it stays hidden with its collider off.
        if (!next || next == current) return;
        current = next;
    }
    bool shown = false;
    if ((current->Res1 != 0 || current->Res2 != 0 || current->Res3 != 0) && !current->collBeam) {
        engine::GameObject* angle = current->goAngle.get();
        // A wall on one side only takes the angle piece: results 0, 1, 0 turn it by -90 degrees
        // about y, and 1, 0, 0 leave it unturned. Other combinations, such as 1, 1, 0, take the
        // beam.
        if (current->Res1 == 0 && current->Res2 == 1 && current->Res3 == 0) {
            current->SetActiveBeam(2);
            if (angle)
                angle->transform().setLocalRotation(glm::angleAxis(glm::radians(-90.f), glm::vec3(0, 1, 0)));
        } else if (current->Res1 == 1 && current->Res2 == 0 && current->Res3 == 0) {
            current->SetActiveBeam(2);
            if (angle) angle->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        } else {
            current->SetActiveBeam(1);
        }
        shown = true;
    }
    // The collider follows the model, so a post that shows nothing does not offer itself to the
    // rays of its neighbours.
    if (current->BC) current->BC->setEnabled(shown);
}
