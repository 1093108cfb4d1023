/*
 * Flies the creature by steering it: Update turns the object toward targetPosition and pushes it
 * along its own facing. That target is first a point overhead, then the path's points in a loop,
 * then the spawn point once the timer set in OnEnable calls StopFly. Coming within reach of the
 * spawn point runs FinalyStop, which hands control back to the ground components and disables this
 * one.
 */
#include "creatures/AnimalFlying.h"

#include "creatures/AnimalAnimator.h"
#include "creatures/AnimalComponentManager.h"
#include "creatures/NPCAnimalController.h"
#include "creatures/NPCSound.h"

#include "engine/animation/Animator.h"
#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/objects/GameObject.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <limits>

std::vector<glm::vec3> AnimalFlying::GetPath() const {
    std::vector<glm::vec3> out;
    const engine::GameObject* best = nullptr;
    float bestD = std::numeric_limits<float>::max();
    const glm::vec3 here = transform().position();
    for (engine::GameObject* o : engine().findGameObjectsWithTag("Path")) {
        const glm::vec3 d = o->transform().position() - here;
        if (const float sq = glm::dot(d, d); sq < bestD) {
            bestD = sq;
            best = o;
        }
    }
    if (!best) {
        engine::Log::warning("No air path");
        return out;
    }
    // The root, then its descendants depth first.
    std::vector<const engine::Transform*> open{&best->transform()};
    while (!open.empty()) {
        const engine::Transform* t = open.back();
        open.pop_back();
        out.push_back(t->position());
        const auto& kids = t->children();
        // Children are pushed last first, so the first child is popped next: a root with children
        // A and B, where A has a child A1, gives root, A, A1, B.
        for (auto it = kids.rbegin(); it != kids.rend(); ++it)
            open.push_back(*it);
    }
    return out;
}

void AnimalFlying::ground(bool on) {
    engine::GameObject& g = gameObject();
    if (auto* a = g.getComponent<engine::NavMeshAgent>()) {
        a->setEnabled(on);
        if (on) a->warp(transform().position());
    }
    if (auto* an = g.getComponent<AnimalAnimator>()) an->setEnabled(on);
    if (auto* c = g.getComponent<NPCAnimalController>()) c->setEnabled(on);
    if (auto* hub = g.getComponent<AnimalComponentManager>(); hub && hub->snd) hub->snd->SetFly(!on);
    if (auto* anim = g.getComponent<engine::Animator>()) anim->setBool("Fly", !on);
}

void AnimalFlying::OnEnable() {
    path = GetPath();
    // Without an air path there is nowhere to fly: the creature stays on the ground.
    if (path.size() < 2) {
        setEnabled(false);
        return;
    }
    ground(false);
    targetPosition = transform().position() + glm::vec3(0, kClimb, 0);
    flying = start = true;
    landing = false;
    p = 1;
    flyingTime = 0;
    m_stop = invoke([this] { StopFly(); }, engine().random().range(40.0f, 80.0f));
}

void AnimalFlying::OnDisable() {
    // A flight switched off early must not have StopFly fire later and turn landing on.
    cancelInvoke(m_stop);
}

void AnimalFlying::StopFly() {
    p = 1;
    landing = true;
    if (auto* c = gameObject().getComponent<NPCAnimalController>()) targetPosition = c->SpawnPoint;
}

void AnimalFlying::FinalyStop() {
    ground(true);
    if (auto* c = gameObject().getComponent<NPCAnimalController>()) {
        // Landing counts from just under 10 units away, so the warp closes the remaining gap. It
        // follows ground(true), which enabled the agent and the controller.
        if (auto* a = gameObject().getComponent<engine::NavMeshAgent>()) a->warp(c->SpawnPoint);
        c->SetIdle();
    }
    setEnabled(false);
}

void AnimalFlying::Update() {
    const float dt = engine().time().deltaTime();
    if (dt <= 0) return;
    engine::Transform& t = transform();
    // For the first 3 s the target moves up with the creature, and start stays true, which keeps
    // the arrival step below from advancing p during the climb.
    if (flying && flyingTime < kClimbSeconds)
        targetPosition = t.position() + glm::vec3(0, kClimb, 0);
    else if (flying && start && !landing) {
        targetPosition = path[std::size_t(p)];
        start = false;
    }
    const glm::vec3 to = targetPosition - t.position();
    if (glm::dot(to, to) > 1e-6f) {
        const glm::quat want = glm::quatLookAtLH(glm::normalize(to), glm::vec3(0, 1, 0));
        // The factor is capped at 1 because a frame longer than 1 s at RotationSpeed 1 would
        // otherwise turn past the target.
        t.setRotation(glm::slerp(t.rotation(), want, std::min(1.0f, dt * RotationSpeed)));
    }
    if (flying) {
        flyingTime += dt;
        // Speed per second, so the flight takes as long at any frame rate.
        t.setPosition(t.position() + t.forward() * (dt * Speed));
    }
    if (glm::distance(t.position(), targetPosition) < kReach) {
        if (landing) {
            flying = false;
            landing = false;
            FinalyStop();
        } else if (flying && !start) {
            // The loop wraps to 1, leaving out the root: with 4 points p runs 1, 2, 3, 1.
            // OnEnable's check for at least 2 points keeps index 1 valid.
            p = p + 1 >= int(path.size()) ? 1 : p + 1;
            targetPosition = path[std::size_t(p)];
        }
    }
}
