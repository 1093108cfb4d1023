#pragma once

#include "engine/testing/Harness.h"
#include "engine/ui/UiLayoutCheck.h"
#include "engine/ui/UiSystem.h"

#include <fmt/format.h>

#include <glm/glm.hpp>

#include <string>
#include <vector>

namespace test_support {

/// The window sizes every screen is checked at: the usual 16:9 window, a 4:3 one and full HD.
inline const std::vector<glm::vec2>& layoutCheckSizes() {
    static const std::vector<glm::vec2> sizes{{1280, 720}, {1024, 768}, {1920, 1080}};
    return sizes;
}

/// The interface as it stands, laid out at each of the sizes and checked (engine/ui/UiLayoutCheck.h);
/// one line per finding, led by the size and the screen's name, empty when all is well. The
/// screen size is put back afterwards.
inline std::string layoutFaults(engine::testing::Harness& h, const std::string& screen,
                                const engine::UiLayoutCheckOptions& options = {}) {
    engine::UiSystem& ui = engine::UiSystem::of(h.engine());
    const glm::vec2 was = ui.screenSize();
    std::string out;
    for (glm::vec2 size : layoutCheckSizes()) {
        ui.setScreenSize(size);
        // A second pass lets sizes fitted from their children come to rest.
        ui.updateLayout();
        ui.updateLayout();
        for (const engine::UiLayoutFinding& f : engine::checkUiLayout(ui, options))
            out += fmt::format("[{:.0f}x{:.0f} {}] {}\n", size.x, size.y, screen, f.describe());
    }
    ui.setScreenSize(was);
    ui.updateLayout();
    return out;
}

} // namespace test_support
