#pragma once

#include "flow/DemoCreatureStage.h"

/// The menu backdrop's creature on stage, as the creature bodies and their table have it.
class MenuDemoCreatures final : public DemoCreatureStage {
public:
    std::optional<Creature> Stage(engine::GameObject& body, float force) override;
    void Walk(engine::GameObject& body) override;
    void Idle(engine::GameObject& body) override;
    void Eat(engine::GameObject& body) override;
    void Roar(engine::GameObject& body) override;

    static MenuDemoCreatures& Instance();
};
