#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class Camera;
class PhysicsLayers;
} // namespace engine

/// One layer the main camera culls by the view distance: its number, its name, and the part of
/// the way from the nearest view distance to the current one up to which the layer is drawn.
struct ClipLayer {
    int id = 0;
    std::string name;
    float distance = 1;
};

/// The main camera's per-layer cull distances, derived from the view distance: a listed layer is
/// drawn up to minCameraDistance + (view distance - minCameraDistance) x its factor. The factors
/// come in two sets, the default one and a much shorter one while the player is under water.
class CameraClipLayer : public engine::Component {
public:
    /// The layers whose factors the sets name; the island lists those its layer table knows.
    static constexpr std::string_view kLayerNames[] = {"Resources", "StaticBig", "Buildings", "NPC"};

    std::vector<ClipLayer> list;
    int minCameraDistance = 500;
    engine::Ref<engine::Camera> camera;
    /// Run once the view distance of the quality level has been stored at start, so that what
    /// else follows the view distance (the far clip, the world's streaming) takes it up too.
    std::function<void()> viewDistanceApplied;

    /// The newest one started: the island's.
    static CameraClipLayer* Current();
    /// A list entry with the default factor for each of kLayerNames the table knows.
    static std::vector<ClipLayer> ListFor(const engine::PhysicsLayers& layers);

    /// Recomputes the listed layers' cull distances for this view distance and gives them to the
    /// camera; layers not listed keep theirs, and entries whose number is no layer are skipped.
    void UpdateCullDistances(float cameraDistance);
    /// The underwater factors, at once at the stored view distance.
    void UnderwaterClipLayer();
    /// The default factors, at once at the stored view distance.
    void DefaultClipLayer();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void setFactors(bool underwater);
};
