#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class AnimalFlying;
class AnimalsAutoTarget;
class NPCAnimalController;
class NPCSound;
class PanelAnimalIndicators;
namespace engine {
class GameObject;
}

/// The creature hub on every creature object: its sound set, target zone, indicator panel and
/// saddle, and the switch to wild mode, which adds the right wild controller on first use.
class AnimalComponentManager final : public engine::Component {
public:
    NPCSound* snd = nullptr;
    AnimalsAutoTarget* autoTarget = nullptr;
    engine::Ref<engine::GameObject> sedloObj; ///< the saddle, shown only on a pet
    PanelAnimalIndicators* AnimalIndicators = nullptr;
    NPCAnimalController* npcController = nullptr;
    AnimalFlying* animalFlying = nullptr;

    /// Fills the parts from the children.
    void FindComponent();
    /// Wild mode: saddle hidden, targets "Player" and "PlayerPet", tag "Animals", the wild
    /// controller (with the flight for a flyer) added on first use and enabled.
    NPCAnimalController* SetNPC();

    void Awake() override;
};
