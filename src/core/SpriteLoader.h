#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <string>

namespace engine {
class UiImage;
}

/// Gives its image a picture only while the object is shown, and drops it when hidden, so a
/// picture nobody sees can be released.
class SpriteLoader : public engine::Component {
public:
    std::string path;

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Ref<engine::UiImage> img;
    bool imgIsInit = false;
};
