#include "game/IslandInteraction.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <string_view>

namespace {

bool interactable(const std::string& tag) {
    for (std::string_view t : {"Resources", "Animals", "DropboxController", "House", "InteractObject"})
        if (tag == t) return true;
    return false;
}

/// The object that carries the tag: the collider's own, or the nearest tagged parent.
engine::GameObject* taggedOwner(engine::GameObject& o) {
    for (engine::Transform* t = &o.transform(); t; t = t->parent())
        if (interactable(t->gameObject().tag())) return &t->gameObject();
    return nullptr;
}

} // namespace

void IslandInteraction::OnEnable() {
    InteractionWorld::Install(this);
}

void IslandInteraction::OnDisable() {
    if (&InteractionWorld::Current() == this) InteractionWorld::Install(nullptr);
}

void IslandInteraction::refresh() {
    engine::GameObject* me = &gameObject();
    const std::int64_t frame = me->engine().time().frameCount();
    if (frame == m_frame) return;
    m_frame = frame;
    m_near.clear();
    engine::PhysicsWorld* world = me->engine().system<engine::PhysicsWorld>();
    if (!world) return;
    engine::QueryFilter filter;
    filter.triggers = engine::QueryTriggers::Collide;
    world->overlapSphere(me->transform().position(), kRadius, m_found, filter);
    for (engine::Collider* c : m_found) {
        engine::GameObject* owner = c ? taggedOwner(c->gameObject()) : nullptr;
        if (owner && owner->activeInHierarchy() &&
            std::find(m_near.begin(), m_near.end(), owner) == m_near.end())
            m_near.push_back(owner);
    }
}

const std::vector<engine::GameObject*>& IslandInteraction::Resources() {
    refresh();
    return m_near;
}

engine::GameObject* IslandInteraction::GetResource() {
    refresh();
    engine::GameObject* me = &gameObject();
    if (m_near.empty()) return nullptr;
    const glm::vec3 at = me->transform().position();
    glm::vec3 facing = me->transform().forward();
    facing.y = 0;
    engine::GameObject* best = nullptr;
    float bestDistance = 0;
    const float cosLimit = std::cos(glm::radians(60.f));
    for (engine::GameObject* o : m_near) {
        glm::vec3 to = o->transform().position() - at;
        to.y = 0;
        const float d = glm::length(to);
        const bool ahead =
            d <= 0 || (glm::length(facing) > 0 && glm::dot(to / d, glm::normalize(facing)) >= cosLimit);
        if (ahead && (!best || d < bestDistance)) best = o, bestDistance = d;
    }
    return best ? best : m_near.front();
}

void IslandInteraction::RemoveResource(engine::GameObject* target) {
    m_near.erase(std::remove(m_near.begin(), m_near.end(), target), m_near.end());
}
