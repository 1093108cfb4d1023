/*
 * Recolours a creature's body by multiplying the base colours remembered on the first call with a
 * tint. The component attached to the creature holds each body material beside its base colour, so
 * a later colour starts from the base and not from the previous tint.
 */
#include "creatures/PlayerPetColors.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

#include <glm/common.hpp>

#include <algorithm>

glm::vec4 PlayerPetColors::Tint(NPCColorEnum color) {
    switch (color) {
    case NPCColorEnum::NORMAL:
        return {1, 1, 1, 1};
    case NPCColorEnum::BLACK:
        return {0.3f, 0.3f, 0.32f, 1};
    case NPCColorEnum::BLUE:
        return {0.45f, 0.65f, 1.6f, 1};
    case NPCColorEnum::GREEN:
        return {0.55f, 1.4f, 0.55f, 1};
    case NPCColorEnum::RED:
        return {1.6f, 0.5f, 0.45f, 1};
    case NPCColorEnum::YELLOW:
        return {1.5f, 1.35f, 0.4f, 1};
    }
    return {1, 1, 1, 1};
}

void PlayerPetColors::Apply(engine::GameObject& creature, NPCColorEnum color) {
    auto* own = creature.getComponent<PlayerPetColors>();
    if (!own) {
        own = creature.addComponent<PlayerPetColors>();
        // The body only: the model's parts, not the health bar or the saddle.
        engine::Transform* model = creature.transform().find("Model");
        if (!model) return;
        // A material shared by several renderers is recorded once, with the colour it has before
        // the first tint.
        for (engine::MeshRenderer* r :
             model->gameObject().getComponentsInChildren<engine::MeshRenderer>(true))
            for (const auto& m : r->sharedMaterials())
                if (m && std::none_of(own->m_own.begin(), own->m_own.end(),
                                      [&](const auto& e) { return e.first == m; }))
                    own->m_own.emplace_back(m, m->color());
    }
    const glm::vec4 tint = Tint(color);
    // Products above 1 are cut off: a base of 0.8 in red and green under RED gives 1.28, stored as
    // 1, and 0.4.
    for (auto& [material, base] : own->m_own)
        material->setColor(glm::clamp(base * tint, glm::vec4(0), glm::vec4(1)));
}
