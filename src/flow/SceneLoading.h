#pragma once

#include "core/WorldEvents.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

/// The loading overlay over an island: its spinner turns until the island's interface is in,
/// then the overlay removes itself.
class SceneLoading : public engine::Component {
public:
    engine::Ref<engine::GameObject> loader; ///< the spinner
    float SPEED = 10;                       ///< degrees a frame

    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    void OnUILoaded(const EventUILoaded&);
    bool m_spinning = true;
};
