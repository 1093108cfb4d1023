/*
 * Keeps a smoothed frame rate and steers the camera distance by it. Update feeds each frame's time
 * to Measure, while ChechFPSRepeating acts on the resulting average.
 */
#include "core/AverageFPS.h"

#include "core/GraphicsTarget.h"
#include "core/MyGameManager.h"
#include "engine/app/Engine.h"

#include <algorithm>

void AverageFPS::Start() {
    cameraDistance = MyGameManager::cameraDistance();
}

void AverageFPS::Update() {
    Measure(engine().time().deltaTime());
}

void AverageFPS::Measure(float step) {
    if (step <= 0) return;
    // Moves a tenth of the way to the new time, so one slow frame counts little: 0.020 with a step
    // of 0.030 becomes 0.021.
    deltaTime += (step - deltaTime) * 0.1f;
    averageValue = (averageValue + 1.0f / deltaTime) * 0.5f;
}

void AverageFPS::ChechFPSRepeating() {
    if (MyGameManager::autoDistance()) UpdateCameraDistance();
    UpdateFog();
}

void AverageFPS::UpdateCameraDistance() {
    // The cast drops the fraction, so a gap of -0.6 counts as 0 and leaves the distance where it
    // is.
    const int d = static_cast<int>(averageValue - TARGET_FPS);
    const int c = MyGameManager::cameraDistance();
    cameraDistance = c;
    if ((d > 0 && c < MyGameManager::MaxCameraDistance) || d == 0 ||
        (d < 0 && c > MyGameManager::MinCameraDistance))
        SetCameraDistance(c + STEP_CAMERA * d);
}

void AverageFPS::SetCameraDistance(int distance) {
    cameraDistance = std::clamp(distance, MyGameManager::MinCameraDistance, MyGameManager::MaxCameraDistance);
    MyGameManager::cameraDistance(cameraDistance);
    // A quarter of the camera distance, at most 750: a distance of 400 gives 100.
    GraphicsTarget::Current().setShadowDistance(std::min(cameraDistance * 0.25f, 500 * 1.5f));
    if (WorldLoader) WorldLoader();
}

void AverageFPS::UpdateFog() {
    GraphicsTarget& g = GraphicsTarget::Current();
    if (!MyGameManager::fog() && g.fogEnabled()) g.setFogEnabled(false);
}
