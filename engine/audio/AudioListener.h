#pragma once

#include "engine/objects/Component.h"

namespace engine {

/// The ears of the scene: 3-D sources are heard from this object's place and facing. The first
/// enabled one counts; with none, the listener stays at the origin facing +Z.
class AudioListener : public Component {
public:
    static AudioListener* current();
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine
