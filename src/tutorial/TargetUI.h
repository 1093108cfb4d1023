#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Sprite.h"

#include <glm/vec3.hpp>

#include <vector>

namespace engine {
class RectTransform;
class Text;
class UiImage;
} // namespace engine

namespace Verdane::Interface::Game::Tutorial {

/// The marker that leads the player to a world target: at the screen's edge with the distance
/// while the target is behind or off screen, an animated picture over the target while it is in
/// view. It hides itself once the player is near.
class TargetUI : public engine::Component {
public:
    enum class TargetAnimationType { Axe = 0, Leaf = 1, Spear = 2 };

    static constexpr float MIN_DIST = 20; ///< world units
    float minSize = 25, maxSize = 50, down_scale = 1;

    engine::Ref<engine::RectTransform> mainCanvas, marker, textParent;
    engine::Ref<engine::UiImage> AxeTarget, markerIcon;
    engine::Ref<engine::Text> textDist;
    engine::SpriteRef arrowSprite, upDownSprite;
    std::vector<engine::SpriteRef> AxeAnimationSprites, LeafAnimationSprites, SpearAnimationSprites;
    /// Where the player stands; the island's player by default.
    std::function<glm::vec3()> playerPosition;

    void SetTargetPosition(glm::vec3 position, TargetAnimationType type);
    void Disable();
    bool shown() const { return m_shown; }
    glm::vec3 targetPosition() const { return m_targetPosition; }

    void Start() override;
    void FixedUpdate() override;

private:
    const std::vector<engine::SpriteRef>& frames() const;
    engine::Routine frameRoutine();
    void showWorldSprite(bool on);
    glm::vec3 player() const;

    glm::vec3 m_targetPosition{0};
    TargetAnimationType _animationType = TargetAnimationType::Axe;
    bool m_shown = false;
    engine::RoutineHandle m_frames{};
    bool m_framesRunning = false;
};

} // namespace Verdane::Interface::Game::Tutorial
