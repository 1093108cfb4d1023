#pragma once

#include "engine/objects/Component.h"
#include "engine/tween/Tween.h"

#include <memory>

namespace engine {
class Material;
}

/// A shine sweeping over a highlighted widget: the main texture of a working copy of the sweep
/// material slides from (0, -1) to (0, 1), and again after each delay, on real time so it runs
/// while a window pauses the game. The sweep stops with the component and with its copy.
class GradientEffect : public engine::Component {
public:
    /// The sweep material the working copy is made from.
    std::shared_ptr<engine::Material> _material;
    /// The running sweep.
    engine::TweenRef _tweener;

    /// The working copy, made from _material on first use.
    const std::shared_ptr<engine::Material>& mat();
    /// Replaces the working copy by a copy of m; the old copy's sweep stops with it.
    void setMat(const std::shared_ptr<engine::Material>& m);

    void PlayAnimation(float delay, float duration);

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void stop();
    std::shared_ptr<engine::Material> m_copy;
};
