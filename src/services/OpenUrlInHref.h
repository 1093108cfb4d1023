#pragma once

#include "engine/objects/Component.h"
#include "engine/ui/PointerEvents.h"

#include <functional>
#include <string>

/// On a rich-text label: a tap on one of its hyperlinks (<link="name">) is reported with the
/// link's name. Whatever the name, the consent text's links open the consent dialog's page, so
/// no text can make the game open an address of its own.
class OpenUrlInHref : public engine::Component, public engine::PointerClickHandler {
public:
    /// Called with the link's name; by default the consent dialog opens its link.
    std::function<void(const std::string& name)> onLink;

    void onPointerClick(engine::PointerEventData& e) override;
};
