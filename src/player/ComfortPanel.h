#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class GameObject;
class Text;
class UiImage;
} // namespace engine
struct EventBuildingDespawn;
struct EventBuildingSpawn;

/// The building mode's comfort bar: the comfort level, the total against the next level's
/// threshold in figures and as a filling bar. It follows the pieces placed and taken back.
class ComfortPanel : public engine::Component {
public:
    static ComfortPanel* instance() { return s_instance.get(); }

    engine::Ref<engine::GameObject> comfortBarPanel;
    engine::Ref<engine::Text> levelText, counterText;
    engine::Ref<engine::UiImage> progressBar;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    /// The figures from the comfort now: min(total, next threshold) "/" next threshold, and the level.
    void UpdateSlider();

private:
    void OnBuildingSpawn(const EventBuildingSpawn&);
    void OnBuildingDespawn(const EventBuildingDespawn&);
    static engine::Ref<ComfortPanel> s_instance;
};

void RegisterComfortPanel();
