/*
 * Keeps a list of possible targets that trigger events fill and empty, and prunes it whenever a
 * target is asked for. Enter admits an object by its tag, Exit and Remove take it out, and
 * GetTaret drops stale entries while searching for the nearest. A player teleport also clears out
 * distant entries, without waiting for a trigger exit.
 */
#include "creatures/AnimalsAutoTarget.h"

#include "creatures/AnimalController.h"

#include "player/UserControlPerson.h"

#include "core/Events.h"
#include "core/WorldEvents.h"

#include "engine/objects/GameObject.h"
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <limits>

engine::SphereCollider* AnimalsAutoTarget::zone() {
    if (!m_zone) m_zone = gameObject().getComponent<engine::SphereCollider>();
    return m_zone;
}

void AnimalsAutoTarget::SetRadius(float radius) {
    engine::Transform& t = transform();
    if (const engine::Transform* p = t.parent()) {
        const glm::vec3 s = p->lossyScale();
        // The inverse of the parent's scale cancels it: under a parent scaled by 2 the local scale
        // becomes 0.5, so the radius keeps its world size. An axis of zero scale uses 1 to avoid
        // dividing by zero.
        t.setLocalScale({s.x != 0 ? 1 / s.x : 1, s.y != 0 ? 1 / s.y : 1, s.z != 0 ? 1 / s.z : 1});
    }
    if (engine::SphereCollider* z = zone()) z->setRadius(radius);
}

void AnimalsAutoTarget::Enter(engine::GameObject& other) {
    const std::string& tag = other.tag();
    if (tag == "Untagged" || tag.empty()) return;
    if (std::find(Targets.begin(), Targets.end(), tag) == Targets.end()) return;
    // An object already listed keeps its place, so one Remove is enough and the entry order holds.
    for (const auto& r : Resources)
        if (r.get() == &other) return;
    Resources.emplace_back(&other);
}

void AnimalsAutoTarget::Exit(engine::GameObject& other) {
    if (other.tag() == "Untagged" || other.tag().empty()) return;
    Remove(&other);
}

void AnimalsAutoTarget::OnTriggerEnter(engine::Collider& other) {
    Enter(other.gameObject());
}

void AnimalsAutoTarget::OnTriggerExit(engine::Collider& other) {
    Exit(other.gameObject());
}

void AnimalsAutoTarget::Remove(engine::GameObject* candidate) {
    std::erase_if(Resources, [&](const engine::Ref<engine::GameObject>& r) { return r.get() == candidate; });
}

engine::GameObject* AnimalsAutoTarget::GetTaret(float limit) {
    if (Resources.empty()) return nullptr;
    const UserControlPerson* player = UserControlPerson::instance();
    const glm::vec3 playerAt = player ? player->position() : glm::vec3(0);
    const glm::vec3 here = transform().position();
    engine::GameObject* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    for (std::size_t i = 0; i < Resources.size();) {
        engine::GameObject* o = Resources[i].get();
        bool drop = !o || !o->activeInHierarchy();
        // The dead and distance checks apply only to objects with an AnimalController, so a player
        // in the list is not held to the limit. The limit is squared: 400 means 20 units.
        if (!drop)
            if (auto* c = o->getComponent<AnimalController>()) {
                drop = c->isDie;
                if (!drop && limit > 0) {
                    const glm::vec3 d = o->transform().position() - playerAt;
                    drop = glm::dot(d, d) > limit;
                }
            }
        if (drop) {
            Resources.erase(Resources.begin() + std::ptrdiff_t(i));
            // The index stays put after an erase, because the next entry has moved into this slot.
            continue;
        }
        const glm::vec3 d = o->transform().position() - here;
        if (const float sq = glm::dot(d, d); sq < bestD) {
            bestD = sq;
            best = o;
        }
        ++i;
    }
    return best;
}

void AnimalsAutoTarget::Start() {
    Events::instance().AddListener(this, &AnimalsAutoTarget::ActionTeleport);
    m_listening = true;
}

void AnimalsAutoTarget::OnDestroy() {
    // The flag limits removal to a listener that Start really added.
    if (m_listening) Events::instance().RemoveListener(this, &AnimalsAutoTarget::ActionTeleport);
}

void AnimalsAutoTarget::ActionTeleport(const EventPlayerTeleport&) {
    const glm::vec3 here = transform().position();
    for (std::size_t i = Resources.size(); i-- > 0;) {
        engine::GameObject* o = Resources[i].get();
        if (o) {
            const glm::vec3 d = o->transform().position() - here;
            // 10000 is 100 units squared, measured from this zone; entries whose object is gone
            // fall through to the erase as well.
            if (glm::dot(d, d) <= 10000) continue;
        }
        Resources.erase(Resources.begin() + std::ptrdiff_t(i));
    }
}
