#pragma once

#include "core/Tooltip.h"
#include "engine/objects/Component.h"
#include "engine/ui/PointerEvents.h"

#include <string>

/// Put on a control to open the scene's tooltip beside it, from code or on a tap.
class TooltipStarter : public engine::Component, public engine::PointerClickHandler {
public:
    std::string text;
    bool isLocalized = true;
    int delay = 3;
    bool ShowOnClick = false;
    Tooltip::Align align = Tooltip::Align::top_right;

    void Show();
    void onPointerClick(engine::PointerEventData& e) override;
};
