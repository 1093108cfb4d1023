#pragma once

#include "engine/objects/Component.h"

namespace engine {

/// Sizes its own element to what its content asks for (a label's text, a layout group's
/// children), per axis.
class ContentSizeFitter : public Component {
public:
    enum class Fit { Unconstrained, MinSize, PreferredSize };
    Fit horizontalFit = Fit::Unconstrained;
    Fit verticalFit = Fit::Unconstrained;
};

} // namespace engine
