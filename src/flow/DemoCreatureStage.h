#pragma once

#include <optional>

namespace engine {
class GameObject;
}

/// What the menu backdrop asks of the creature it puts on stage. The game installs the
/// creatures' answers with the backdrop; until then a body is no creature and none walks on.
class DemoCreatureStage {
public:
    /// What the stage reads of the creature's definition and animator.
    struct Creature {
        float walkSpeed = 1;
        float stoppingDistance = 1;
        bool canRoar = false;
        bool haveEatAnim = false;
    };

    virtual ~DemoCreatureStage() = default;
    /// Readies a fresh creature body: wild, with its own behaviour and navigation agent off, no
    /// health bar, its sounds as interface sounds and its steps' camera shake and volume at
    /// force. None for a body of no known creature.
    virtual std::optional<Creature> Stage(engine::GameObject& /*body*/, float /*force*/) { return std::nullopt; }
    /// The animator's states while on stage.
    virtual void Walk(engine::GameObject& /*body*/) {}
    virtual void Idle(engine::GameObject& /*body*/) {}
    virtual void Eat(engine::GameObject& /*body*/) {}
    virtual void Roar(engine::GameObject& /*body*/) {}

    static DemoCreatureStage& Current();
    /// Installs the stage (not owned); none goes back to no creatures.
    static void Install(DemoCreatureStage* stage);
};
