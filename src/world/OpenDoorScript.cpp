/*
 * Two trigger volumes share one door. Entering either while it is shut records that side in
 * InWhatWay and opens it; leaving the same volume closes it, while leaving the other does nothing.
 * The leaf's angle follows its target in Update, apart from any animator clip.
 */
#include "world/OpenDoorScript.h"

#include "engine/animation/Animator.h"
#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/physics/Collider.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>

void OpenDoorScript::Start() {
    DoorAnimator = gameObject().getComponent<engine::Animator>();
}

void OpenDoorScript::Update() {
    if (m_angle == m_target) return;
    const float step = turnSpeed * engine().time().deltaTime();
    // Clamping lands exactly on the target, which the equality test above needs: at 240 degrees
    // per second a 0.05 s frame turns 12, so 90 becomes 95, not 102.
    m_angle = m_angle < m_target ? std::min(m_target, m_angle + step) : std::max(m_target, m_angle - step);
    if (engine::GameObject* l = leaf.get())
        l->transform().setLocalRotation(glm::angleAxis(glm::radians(m_angle), glm::vec3(0, 1, 0)));
}

void OpenDoorScript::OpenDoor() {
    const bool in = InWhatWay == "In";
    if (DoorAnimator) DoorAnimator->play(in ? "OpenDoorIn" : "OpenDoorOut");
    // The leaf swings away from the side the walker came from.
    m_target = in ? -openAngle : openAngle;
    DoorOpen = true;
}

void OpenDoorScript::CloseDoor() {
    if (DoorAnimator) DoorAnimator->play(InWhatWay == "In" ? "CloseDoorIn" : "CloseDoorOut");
    m_target = 0;
    // Whichever way it closes, it waits out the inward closing.
    invoke([this] { TimeCloseDoor(); }, closeSeconds);
}

void OpenDoorScript::TimeCloseDoor() {
    DoorOpen = false;
    InWhatWay.clear();
}

namespace {
// The door's own leaf swinging through its volumes is not someone walking in or out.
bool ownPart(const OpenDoorScript& door, const engine::Collider& other) {
    // Climbs from the collider to the root; meeting the door on the way makes it a part.
    for (const engine::Transform* t = &other.transform(); t; t = t->parent())
        if (t == &door.transform()) return true;
    return false;
}
} // namespace

void OpenDoorHelp::OnTriggerEnter(engine::Collider& other) {
    OpenDoorScript* door = ODS.get();
    if (!door || other.isTrigger() || door->DoorOpen || ownPart(*door, other)) return;
    door->InWhatWay = gameObject().name() == "OpenDoorIn" ? "In" : "Out";
    door->OpenDoor();
}

void OpenDoorHelp::OnTriggerExit(engine::Collider& other) {
    OpenDoorScript* door = ODS.get();
    if (!door || other.isTrigger() || !door->DoorOpen || ownPart(*door, other)) return;
    const bool inSide = gameObject().name() == "OpenDoorIn";
    if ((door->InWhatWay == "In" && inSide) || (door->InWhatWay == "Out" && !inSide)) door->CloseDoor();
}
