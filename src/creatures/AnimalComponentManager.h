#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/vec3.hpp>

class AnimalFlying;
class AnimalsAutoTarget;
class NPCAnimalController;
class NPCSound;
class PetController;
class PanelAnimalIndicators;
namespace engine {
class CharacterController;
class ParticleSystem;
class GameObject;
class Transform;
} // namespace engine

/// The creature hub on every creature object: its sound set, target zone, indicator panel, pat
/// hearts and saddle, and the switch to wild mode, which adds the right wild controller on first use.
class AnimalComponentManager final : public engine::Component {
public:
    NPCSound* snd = nullptr;
    AnimalsAutoTarget* autoTarget = nullptr;
    engine::Ref<engine::GameObject> sedloObj; ///< the saddle, shown only on a pet
    PanelAnimalIndicators* AnimalIndicators = nullptr;
    engine::ParticleSystem* patParticles = nullptr; ///< the hearts of a pat
    NPCAnimalController* npcController = nullptr;
    AnimalFlying* animalFlying = nullptr;
    PetController* petController = nullptr;
    engine::CharacterController* characterController = nullptr;
    engine::Transform* ridePositions = nullptr; ///< where the rider sits
    glm::vec3 CameraOffset{0, 3, -7};           ///< the camera's offset while riding
    engine::Transform* SwimWaterLine = nullptr; ///< the height the water checks start from

    /// Fills the parts from the children.
    void FindComponent();
    /// Wild mode: saddle hidden, targets "Player" and "PlayerPet", tag "Animals", the wild
    /// controller (with the flight for a flyer) added on first use and enabled.
    NPCAnimalController* SetNPC();
    /// Pet mode: saddle shown, target "Animals", tag "PlayerPet", the pet controller and a
    /// character collider sized from the navigation agent added on first use and enabled.
    PetController* SetPet();
    /// The character collider at the agent's size divided by the rate.
    void DecreaseCharacterControllerRadius(float rate);

    void Awake() override;
};
