#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <string_view>

namespace engine {
class GameObject;
class Toggle;
} // namespace engine

/// A short note after a resurrection, with a "do not show again" toggle whose choice is kept in
/// the stored settings. Its own controls open and close it.
class PanelAfterResurrect : public engine::Component {
public:
    static constexpr std::string_view kNotShowKey = "NotShowPanelAfterResurrect";

    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::Toggle> toggleNotShow;

    /// Shows the panel unless the player asked not to see it again.
    void Show();
    /// Keeps the toggle's choice and hides the panel.
    void Hide();
};
