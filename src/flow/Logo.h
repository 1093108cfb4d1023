#pragma once

#include "engine/objects/Component.h"
#include "engine/routines/Routine.h"

namespace engine {
class Input;
}

/// The logo scene: makes sure the application object exists, lets the consent dialog decide
/// whether it is needed, and hands over to the main menu after 0.3 s — at once on a tap when the
/// player has already chosen consent.
class Logo : public engine::Component {
public:
    void Start() override;
    void Update() override;
    /// Where taps come from; none in a run without input.
    engine::Input* input = nullptr;

private:
    void handOver();
    engine::InvokeHandle m_scheduled;
    bool m_handedOver = false;
};
