#pragma once

#include "creatures/AnimalState.h"
#include "creatures/NPCTemplate.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/vec3.hpp>

struct AttackAnimal;
namespace engine {
class GameObject;
}

enum class AnimalIndicatorState : int { Mode = 0, State = 1, Hp = 2, None = 3, Default = 4 };

/// The icons a panel would pick for a creature's kind and behaviour.
enum class AnimalIndicatorIcon : int {
    None,
    StateRunAway,
    StateAttack,
    StateRoam,
    ModeAgressive,
    ModeGuard,
    ModeIndifferent,
    ModeShy,
    ModeRunAway
};

/// The floating panel over a wild creature: its health bar, shown near the viewer, while the
/// creature is hurt or fighting; it grows and rises with distance and hides for good once the
/// bar empties.
class PanelAnimalIndicators final : public engine::Component {
public:
    engine::Ref<engine::GameObject> HpImage; ///< the bar's fill; its parent is the bar
    AnimalIndicatorIcon ModeImage = AnimalIndicatorIcon::None;
    AnimalIndicatorIcon StateImage = AnimalIndicatorIcon::None;
    AnimalIndicatorState _indicatorState = AnimalIndicatorState::Hp;
    float scaleFix = 1;
    float _modeDistance = 350;
    float _hptateDistance = 70;
    float _hpMaxDistance = 350;
    bool _hpUpdateing = false;
    bool _isDead = false;
    float _maxYPosition = 20;
    float _maxScale = 4;
    float _minScale = 1;
    AttackAnimal* myAnimal = nullptr;
    float fill = 1; ///< the bar's shown fraction

    void SetIndicatorState(float distance, AnimalState state, NPCAIEnum ai, AttackAnimal* record, int maxHp);
    /// Tweens the bar to the fraction over 0.2 s; at 0 the panel is done.
    void UpdateHp(float fraction);

    void Awake() override;

private:
    void apply(AnimalIndicatorState s);
    void showFill();
};
