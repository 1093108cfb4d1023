/*
 * Runs the sweep as a chain of single tweens: PlayAnimation starts one, and its completion calls
 * PlayAnimation again with the same delay and duration. Enabling the component rewinds the texture
 * and starts the chain unless a tween is still active. Disabling, destroying or swapping the
 * material breaks the chain through stop().
 */
#include "environment/GradientEffect.h"

#include "engine/render/Material.h"
#include "engine/tween/Tweens.h"

const std::shared_ptr<engine::Material>& GradientEffect::mat() {
    if (!m_copy && _material) m_copy = std::make_shared<engine::Material>(*_material);
    return m_copy;
}

void GradientEffect::setMat(const std::shared_ptr<engine::Material>& m) {
    stop();
    m_copy = m ? std::make_shared<engine::Material>(*m) : nullptr;
}

void GradientEffect::stop() {
    if (_tweener) _tweener->kill();
    _tweener.reset();
}

void GradientEffect::OnEnable() {
    if (const auto& m = mat()) m->setMainTextureOffset({0, -1});
    if (!_tweener || !_tweener->isActive()) PlayAnimation(0.5f, 1);
}

void GradientEffect::OnDisable() {
    stop();
}

void GradientEffect::OnDestroy() {
    stop();
}

void GradientEffect::PlayAnimation(float delay, float duration) {
    stop();
    const std::shared_ptr<engine::Material>& m = mat();
    if (!m) return;
    m->setMainTextureOffset({0, -1});
    // The tween holds the copy only weakly, so it never keeps a replaced material alive. Once the
    // copy is gone the getter answers 1, the end value, and the setter does nothing.
    std::weak_ptr<engine::Material> copy = m;
    _tweener = engine::Tweens::of(engine()).value(
        [copy] {
            auto c = copy.lock();
            return c ? c->mainTextureOffset().y : 1.0f;
        },
        [copy](const float& y) {
            if (auto c = copy.lock()) c->setMainTextureOffset({0, y});
        },
        1.0f, duration);
    _tweener->setDelay(delay).setUnscaled().setEase(engine::Ease::Linear).setTarget(this);
    // Again with its delay once it ends, for as long as it is not stopped.
    _tweener->onComplete([this, delay, duration] { PlayAnimation(delay, duration); });
}
