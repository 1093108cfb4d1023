#pragma once

#include "creatures/PetSurroundings.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

class PetController;
struct EventTameNewPet;
namespace engine {
class GameObject;
}

/// The island's pet service: it puts the active pet's object into the world when a pet becomes
/// active and takes it out when the pet leaves, starts the ridden pet's attack, and answers the
/// pets' questions about the island (the player, the ground, the navigation mesh).
class TameManager final : public engine::Component, public PetSurroundings {
public:
    static TameManager* Instance() { return s_instance.get(); }

    engine::Ref<engine::GameObject> Pet;
    PetController* petController = nullptr;
    /// The player character the pet follows; the scene sets it.
    engine::Ref<engine::GameObject> playerObject;
    /// The riding controls, on exactly while the player rides; the HUD's when none is set.
    engine::Ref<engine::GameObject> rideControls;

    /// The ride controls' attack: the pet's attack sound and animation; busy until it ends.
    void AttackButtonClick();
    /// Removes the pet's object.
    void PetDie();

    bool IslandLoaded() const override { return true; }
    Player player() const override;
    bool RayTerrain(const glm::vec3& from, const glm::vec3& direction, float length) const override;
    std::optional<glm::vec3> SamplePosition(const glm::vec3& point, float radius,
                                            PetArea area) const override;
    void PetLeft() override;
    void Ride(bool on) override;
    std::optional<std::pair<glm::vec3, glm::quat>> PetPose() const override;

    void Awake() override;
    void OnDestroy() override;

private:
    void ActionTameNewPet(const EventTameNewPet&);
    static engine::Ref<TameManager> s_instance;
};
