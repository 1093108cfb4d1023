#pragma once

#include "engine/objects/Component.h"

/// A games-service control; hidden on the market that has no games service.
class GPGSBtn : public engine::Component {
public:
    void Awake() override;

    void SetActive(bool active);
    /// The control's button, when it has one, becomes (not) interactable.
    void SetInteractable(bool interactable);
};
