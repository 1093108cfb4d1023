#pragma once

#include "engine/debug/DebugOverlay.h"
#include "engine/objects/Component.h"

#include <string>

/// The frame-rate overlay of debug builds, with its own style: the rate smoothed two ways and,
/// each second, the frames counted in it. The island's frame-rate object carries it.
class FPSDisplay : public engine::Component {
public:
    /// The last overlay created; none once it is gone.
    static inline FPSDisplay* Instance = nullptr;

    float deltaTime = 0;     ///< frame time smoothed with factor 0.1 (unscaled)
    float smoothing = 0.99f; ///< weight of the old value in `measurement`
    double measurement = 30; ///< smoothed frames per second
    int frames = 0;
    float time = 0;
    double measurement2 = 30; ///< frames counted in the last full second
    bool r16FormatSupported = false;
    engine::DebugTextStyle style;
    glm::vec4 rect{0};

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    /// One frame of `unscaledSeconds`: the measurements of the frame-rate overlay.
    void Measure(float unscaledSeconds);
    double GetFPS() const { return measurement; }
    /// The label as this build shows it.
    std::string Text() const;

private:
    engine::DebugLabelHook m_hook;
    bool m_development = false;
};
