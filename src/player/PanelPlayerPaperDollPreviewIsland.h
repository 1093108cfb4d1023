#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/glm.hpp>

namespace engine {
class Camera;
class Engine;
class GameObject;
class Transform;
} // namespace engine

/// The stage in the island scene where the character screen's preview is filmed: a camera, a
/// container switched on while the screen shows, and the root the copy of the character stands
/// on. It stands far above the island, beyond the main camera's reach.
class PanelPlayerPaperDollPreviewIsland : public engine::Component {
public:
    /// The newest stage: the island being played, even while the one before it is torn down.
    static PanelPlayerPaperDollPreviewIsland* Instance() { return s_instance.get(); }
    /// The size of the camera's first picture in pixels; the character screen's picture then
    /// has it drawn at its own size.
    static constexpr glm::ivec2 kPictureSize{384, 512};

    engine::Ref<engine::Camera> characterCamera;
    engine::Ref<engine::GameObject> container, characterRoot;

    /// Replaces whatever stands on the root with a copy of the model as it looks now: every part
    /// with its mesh and materials, posed by its own animator, which runs on unscaled time so the
    /// copy keeps moving while a window pauses the game.
    void ShowCopyOf(const engine::GameObject& model);

    /// The stage under parent, its container off.
    static PanelPlayerPaperDollPreviewIsland* Build(engine::Engine& e, engine::Transform* parent);

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<PanelPlayerPaperDollPreviewIsland> s_instance;
};
