#pragma once

#include "core/UIAnimationScale.h"
#include "engine/objects/Object.h"
#include "engine/ui/LayoutElement.h"

/// The scale animation applied to the preferred size of the element's layout element instead of
/// its scale, so the layout around it makes room.
class UIPreferedSizeScale : public UIAnimationScale {
public:
    float basePreferedWidth = -1; ///< the layout element's own value when not set
    float basePreferedHeight = -1;

    void UpdateScale() override;
    void Awake() override;

private:
    engine::Ref<engine::LayoutElement> m_element;
};
