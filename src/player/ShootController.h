#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <vector>

namespace engine {
class GameObject;
}
class Bullet;

/// The bow in the player's hands: nocks an arrow of the quiver's kind when the draw begins,
/// and when it is loosed spends that arrow, logs the spending and sends a pooled projectile
/// along the view. The bow's clip calls ShootStart and ShootEvent at its two moments.
class ShootController : public engine::Component {
public:
    /// The controller of the loaded island; none outside one.
    static ShootController* instance() { return s_instance.get(); }

    engine::Ref<engine::GameObject> arrowPointT; ///< where a loosed arrow starts
    /// The arrows held in the hand, one per arrow kind, each named exactly like its item.
    std::vector<engine::Ref<engine::GameObject>> arrowsT;
    engine::Ref<engine::GameObject> bulletObj;
    engine::Ref<Bullet> bulletCmp;
    bool isShoot = false; ///< an arrow is nocked
    bool isShootStartedInt = false;

    /// Without a bow in hand any attack may go; with one, only while the quiver's arrows last.
    static bool CanAttack();

    bool isShootStarted() const { return isShootStartedInt; }
    /// True first turns the character to aim along the view: the body faces about 45 degrees
    /// to the right of it, as an archer stands.
    void isShootStarted(bool value);
    /// The hand's model of the quiver's arrow; none without one.
    engine::GameObject* arrowPlayer() const;
    engine::GameObject* arrowPoint() const { return arrowPointT.get(); }

    /// The draw: nocks an arrow and takes its projectile from the pool. Nothing while one is
    /// nocked, without a bow, with an empty quiver, or when the pool has no projectile of the
    /// arrow's kind (then no arrow is spent either).
    void ShootStart();
    /// The loose: the nocked arrow flies and is spent.
    void ShootEvent();

    void Awake() override;
    void OnDestroy() override;

private:
    static engine::Ref<ShootController> s_instance;
};
