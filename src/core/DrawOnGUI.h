#pragma once

#include "engine/debug/DebugOverlay.h"
#include "engine/objects/Component.h"

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace MSystem::DrawGUI {

/// The base of the text overlays of debug builds: one label at `Position`, its height a fraction
/// of the screen's, drawn on the engine's debug layer every interface pass.
class DrawOnGUI : public engine::Component {
public:
    float size = 0.1f; ///< text height as a fraction of the screen height
    glm::vec2 Position{0};
    glm::vec4 textColor{1, 1, 0.5f, 1};
    engine::TextAnchor textAnchor = engine::TextAnchor::UpperLeft;
    engine::DebugTextStyle style;
    glm::vec4 rect{0};

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    /// Draws the text as a label in the rectangle with the style; for use during an interface pass.
    void DrowOnGUI(const std::string& text);

protected:
    /// The interface pass: an overlay draws its text here.
    virtual void OnGUI() {}

private:
    engine::DebugLabelHook m_hook;
    std::vector<engine::DebugLabel>* m_pass = nullptr;
};

} // namespace MSystem::DrawGUI
