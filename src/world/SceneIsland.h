#pragma once

#include "base/PlayerScene.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/objects/Transform.h"

class PlayerAutoTarget;
class SaveManager;
class WorldToCellLoad;

/// The root of an island scene: it holds the player character and the scene's save manager,
/// and while it lives the player hub reaches the character's pose through it.
class SceneIsland : public engine::Component, public PlayerScene {
public:
    static SceneIsland* instance() { return s_instance.get(); }

    engine::Ref<engine::GameObject> player; ///< the character; its position is the player's
    SaveManager* saveManager = nullptr;
    WorldToCellLoad* worldLoader = nullptr;         ///< the cell streamer
    engine::Ref<PlayerAutoTarget> playerAutoTarget; ///< what is near the player

    glm::vec3 position() const override;
    glm::quat rotation() const override;
    glm::vec3 forward() const override;
    /// The island's entry point (`IslandLinks`); the origin without one.
    Pose EnterPoint() const override;
    void Teleport(const glm::vec3& position, const glm::quat& rotation) override;
    void SetDeathPose(bool dead) override;
    void BlockAndLook(const glm::vec3& point, float seconds) override;
    void Block() override;
    void Unblock() override;
    bool InWater() const override;
    void ClearWaterFlags() override;
    /// The character takes the skin and hair colours of the look.
    void ApplyCustomization(const Customization& look) override;

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<SceneIsland> s_instance;
};
