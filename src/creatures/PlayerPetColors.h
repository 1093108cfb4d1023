#pragma once

#include "core/NPCColorEnum.h"

#include "engine/objects/Component.h"

#include <glm/vec4.hpp>

#include <memory>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Material;
} // namespace engine

/// A pet's colours: our creatures are drawn in plain colours, so each colour the player buys is
/// a tint over the creature's own skin and accents, kept on the body's materials.
class PlayerPetColors final : public engine::Component {
public:
    /// The tint of a colour; NORMAL leaves the creature as it is.
    static glm::vec4 Tint(NPCColorEnum color);
    /// Dresses the creature's body in the colour; none of it is lost going back to NORMAL.
    static void Apply(engine::GameObject& creature, NPCColorEnum color);

private:
    std::vector<std::pair<std::shared_ptr<engine::Material>, glm::vec4>> m_own;
};
