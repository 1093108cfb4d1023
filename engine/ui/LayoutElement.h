#pragma once

#include "engine/objects/Component.h"

#include <glm/glm.hpp>

namespace engine {

/// Overrides the sizes layout groups and size fitters read for this element. A negative value
/// means "not set".
class LayoutElement : public Component {
public:
    bool ignoreLayout = false;
    glm::vec2 minSize{-1};
    glm::vec2 preferredSize{-1};
    glm::vec2 flexibleSize{-1};

    void setPreferredWidth(float w) { preferredSize.x = w; }
    void setPreferredHeight(float h) { preferredSize.y = h; }
};

} // namespace engine
