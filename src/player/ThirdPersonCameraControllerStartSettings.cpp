/*
 * Poses the pivot and camera for the intro, then runs two tweens of equal length and easing, one
 * for the camera's local position and one for the pivot's turn. SetStartPos has to come first,
 * because StartRotation begins from whatever rotation the pivot has when called. Each tween has
 * its object as target, and through that the camera controller can end the move early.
 */
#include "player/ThirdPersonCameraControllerStartSettings.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

#include <memory>

void ThirdPersonCameraControllerStartSettings::SetStartPos(const glm::quat& playerRotation) const {
    engine::GameObject* pivot = cameraPivot.get();
    engine::GameObject* cam = cameraMain.get();
    if (!pivot || !cam) return;
    // The angles are added axis by axis in radians, not composed as two rotations.
    pivot->transform().setLocalRotation(
        glm::quat(glm::eulerAngles(playerRotation) + glm::radians(cameraStartRotation)));
    cam->transform().setLocalPosition(cameraStartPos);
}

void ThirdPersonCameraControllerStartSettings::StartRotation(const glm::quat& playerRotation,
                                                              std::function<void()> done) const {
    engine::GameObject* pivot = cameraPivot.get();
    engine::GameObject* cam = cameraMain.get();
    if (!pivot || !cam) {
        // Still reports the end, or a caller waiting for it, like the controller's intro flag,
        // would wait forever.
        if (done) done();
        return;
    }
    engine::Tweens& tweens = engine::Tweens::of(pivot->engine());
    tweens.localMove(cam->transform(), cameraEndPos, time)->setEase(engine::Ease::InOutSine).setTarget(cam);
    // The turn runs on a share of the way: the slerp takes the shortest way round.
    const glm::quat from = pivot->transform().rotation();
    // On the heap because both lambdas of the tween use it after this function has returned.
    auto share = std::make_shared<float>(0.f);
    engine::Ref<engine::GameObject> turned(pivot);
    tweens
        .value([share] { return *share; },
               [share, turned, from, playerRotation](const float& t) {
                   *share = t;
                   // If the pivot is destroyed during the move, the share goes on but nothing is
                   // turned.
                   if (engine::GameObject* p = turned.get())
                       p->transform().setRotation(glm::slerp(from, playerRotation, t));
               },
               1.f, time)
        ->setEase(engine::Ease::InOutSine)
        .setTarget(pivot)
        .onComplete(std::move(done));
}
