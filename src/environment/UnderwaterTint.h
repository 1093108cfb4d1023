#pragma once

#include "environment/AtmosphereCreator.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/render/Material.h"

#include <memory>

/// On the main camera: a sea-coloured veil over the view while the camera is below the sea
/// level, so a dive looks like one whatever the quality level.
class UnderwaterTint : public engine::Component {
public:
    engine::Ref<AtmosphereCreator> clock; ///< gives the sea level
    std::shared_ptr<engine::Material> material;
    bool underWater() const { return m_under; }

    void Start() override;
    void LateUpdate() override;

private:
    engine::Ref<engine::GameObject> m_veil;
    bool m_under = false;
};
