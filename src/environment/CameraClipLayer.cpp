/*
 * Keeps the main camera's cull distances for a few named layers in step with the view distance.
 * Start settles the camera and the stored view distance, and UpdateCullDistances turns each
 * entry's factor into a distance. Going under water or coming out swaps the factors and recomputes
 * at once.
 */
#include "environment/CameraClipLayer.h"

#include "core/MyGameManager.h"

#include "engine/physics/PhysicsLayers.h"
#include "engine/render/Camera.h"

namespace {

engine::Ref<CameraClipLayer> g_current;

struct Factors {
    float normal;
    float underwater;
};
// In the order of kLayerNames.
constexpr Factors kFactors[] = {{0.75f, 0.1f}, {1, 0.1f}, {0.5f, 0.1f}, {1, 0.2f}};
// Checks the count only; the order of the two tables must be kept by hand.
static_assert(std::size(kFactors) == std::size(CameraClipLayer::kLayerNames));

} // namespace

CameraClipLayer* CameraClipLayer::Current() {
    return g_current.get();
}

std::vector<ClipLayer> CameraClipLayer::ListFor(const engine::PhysicsLayers& layers) {
    std::vector<ClipLayer> out;
    // A name the table does not know gets no entry, so the list can be shorter than kLayerNames.
    for (std::size_t i = 0; i < std::size(kLayerNames); ++i)
        if (const int id = layers.nameToLayer(kLayerNames[i]); id >= 0)
            out.push_back({id, std::string(kLayerNames[i]), kFactors[i].normal});
    return out;
}

void CameraClipLayer::Awake() {
    g_current = engine::Ref<CameraClipLayer>(this);
}

void CameraClipLayer::OnDestroy() {
    // Leaves the entry alone when a newer instance has taken it over.
    if (g_current.get() == this) g_current.reset();
}

void CameraClipLayer::Start() {
    minCameraDistance = MyGameManager::MinCameraDistance;
    if (!camera) camera = engine::Ref<engine::Camera>(engine::Camera::main());
    if (engine::Camera* c = camera.get()) c->layerCullSpherical = true;
    // Must run before the callback and the cull update, which rely on the stored view distance.
    MyGameManager::UpdateCameraDistance();
    if (viewDistanceApplied) viewDistanceApplied();
    UpdateCullDistances(float(MyGameManager::cameraDistance()));
}

void CameraClipLayer::UpdateCullDistances(float cameraDistance) {
    engine::Camera* c = camera.get();
    if (!c) return;
    const float near = float(minCameraDistance);
    // With a minimum of 500 and a view distance of 1500, factor 0.75 gives 1250 and the underwater
    // 0.1 gives 600.
    for (const ClipLayer& layer : list)
        if (layer.id >= 0 && layer.id < engine::Camera::kLayerCount)
            c->layerCullDistances[std::size_t(layer.id)] = near + (cameraDistance - near) * layer.distance;
}

void CameraClipLayer::setFactors(bool underwater) {
    // Matched by name, not by position, so the list may be in any order; entries with other names
    // keep their factor.
    for (ClipLayer& layer : list)
        for (std::size_t i = 0; i < std::size(kLayerNames); ++i)
            if (layer.name == kLayerNames[i])
                layer.distance = underwater ? kFactors[i].underwater : kFactors[i].normal;
    // The camera follows at once, not only at the next change of the quality level.
    UpdateCullDistances(float(MyGameManager::cameraDistance()));
}

void CameraClipLayer::UnderwaterClipLayer() {
    setFactors(true);
}

void CameraClipLayer::DefaultClipLayer() {
    setFactors(false);
}
