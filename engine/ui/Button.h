#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// A control that runs its click listeners when tapped while usable.
class Button : public Selectable, public PointerClickHandler {
public:
    UiEvent<> onClick;

    void onPointerClick(PointerEventData& e) override;
    /// Runs the listeners as a tap would; refused when the button cannot be used now.
    bool press();
};

} // namespace engine
