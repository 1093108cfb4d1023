/*
 * Keeps a list of usable objects inside the player's trigger volume and picks the one to act on.
 * The trigger callbacks filter by tag and maintain the list, while GetResource first prunes dead
 * entries and then weighs direction and distance.
 */
#include "player/PlayerAutoTarget.h"

#include "base/SavePoint.h"

#include "items/CraftPlace.h"
#include "items/PlayerChest.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/Collider.h"

#include <glm/geometric.hpp>
#include <glm/gtx/norm.hpp>

#include <algorithm>
#include <cmath>

namespace {

bool untagged(const std::string& tag) {
    return tag.empty() || tag == "Untagged";
}

// Building pieces share their tag; only those the player uses are targets.
bool usableHouse(const engine::GameObject& o) {
    return o.getComponent<SavePoint>() || o.getComponent<PlayerChest>() || o.getComponent<CraftPlace>();
}

} // namespace

bool PlayerAutoTarget::listed(const engine::GameObject& o) const {
    return std::any_of(Resources.begin(), Resources.end(),
                       [&](const engine::Ref<engine::GameObject>& r) { return r.get() == &o; });
}

void PlayerAutoTarget::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& t = other.gameObject();
    const std::string& tag = t.tag();
    // The listed test keeps entries unique when an object with several colliders enters more than
    // once.
    if (untagged(tag) || listed(t)) return;
    if (tag == "Resources" || tag == "Animals" || tag == "DropboxController" ||
        (tag == "House" && usableHouse(t))) {
        Resources.emplace_back(&t);
    } else if (tag == "InteractObject") {
        Resources.emplace_back(&t);
        // Told after the object has joined the list, and not again until it has left and come
        // back.
        if (onFound) onFound(t);
    }
}

void PlayerAutoTarget::OnTriggerExit(engine::Collider& other) {
    if (untagged(other.gameObject().tag())) return;
    RemoveResource(&other.gameObject());
}

void PlayerAutoTarget::RemoveResource(engine::GameObject* target) {
    if (!target) return;
    std::erase_if(Resources, [&](const engine::Ref<engine::GameObject>& r) { return r.get() == target; });
}

engine::GameObject* PlayerAutoTarget::GetResource() {
    std::erase_if(Resources, [](const engine::Ref<engine::GameObject>& r) {
        const engine::GameObject* o = r.get();
        return !o || !o->activeInHierarchy();
    });
    if (Resources.empty()) return nullptr;
    const glm::vec3 at = transform().position();
    const glm::vec3 forward = transform().forward();
    // Comparing cosines avoids computing angles: the limit is cos 60 = 0.5, so a target 45 degrees
    // off (0.71) passes and one at 90 degrees (0) does not.
    const float cosLimit = std::cos(glm::radians(kConeDegrees));
    engine::GameObject* best = nullptr;
    float bestDistance = 0;
    for (const auto& r : Resources) {
        engine::GameObject* o = r.get();
        const glm::vec3 to = o->transform().position() - at;
        // Squared distance is enough to rank targets; the root is taken only to normalise the
        // direction, after the near-zero test has ruled out a division by zero.
        const float d2 = glm::length2(to);
        // An object right at the player's position counts as straight ahead.
        const bool ahead = d2 < 1e-10f || glm::dot(to / std::sqrt(d2), forward) >= cosLimit - 1e-6f;
        if (ahead && (!best || d2 < bestDistance)) {
            best = o;
            bestDistance = d2;
        }
    }
    // With nothing inside the cone, the entry that has been listed longest wins, even if it is
    // behind the player.
    return best ? best : Resources.front().get();
}

void PlayerAutoTarget::ForEachTarget(const std::function<void(engine::GameObject&)>& action) {
    // A copy: the action may change the list.
    const std::vector<engine::Ref<engine::GameObject>> targets = Resources;
    // Each reference is resolved just before its call, so a target destroyed by an earlier action
    // is skipped.
    for (const auto& r : targets)
        if (engine::GameObject* o = r.get()) action(*o);
}
