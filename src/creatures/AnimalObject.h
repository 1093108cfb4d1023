#pragma once

#include "base/UniqueObject.h"

#include <glm/vec3.hpp>

class AnimalController;
struct NPCTemplate;

/// A creature's saved identity in the world: its kind (the creature's template id), its id on
/// the island and its cell; it answers the spawn controller's calls with the creature's death,
/// hiding and return.
class AnimalObject final : public UniqueObject {
public:
    const NPCTemplate* template_ = nullptr;

    AnimalController* animalController() const { return m_controller; }

    /// Finds the template and sets up the controller, once per object; a kind without a
    /// template is logged and the object switched off.
    void Init(bool edit);
    void SpawnObject() override;
    void DespawnObject() override;
    void DespawnObjectAfter(float seconds) override;
    void Show(bool edit) override;
    void OnCellUnload() override;
    /// Puts the creature's agent on its areas of the mesh, at the nearest point within reach.
    void PlaceOnMesh();
    /// Deactivates the object.
    void Despawn();
    /// Admin tools: back to full health.
    void DebugHeal();

    void Start() override;

private:
    AnimalController* m_controller = nullptr;
    bool m_initDone = false;
    engine::InvokeHandle m_despawn{};
    glm::vec3 m_home{0};
    bool m_homeKnown = false;
};
