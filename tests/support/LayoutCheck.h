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

/// Faults the check finds that another part of issue 40 mends (so they fail no screen test
/// meanwhile): the pet screen's pictures, which the pictures' fix gives. Each is a kind and the
/// end of a widget path; remove an entry once its fix has landed.
struct WaivedFault {
    engine::UiLayoutFinding::Kind kind;
    const char* pathEnd;
    const char* why;
};
inline const std::vector<WaivedFault>& waivedFaults() {
    using K = engine::UiLayoutFinding::Kind;
    static const std::vector<WaivedFault> waived{
        {K::MissingPicture, "/Icon", "a pet's icon on the pet screen (the pet pictures' fix)"},
        {K::MissingPicture, "Pet/Panel/Tame/Picture",
         "a pet's picture on the pet screen (the pet pictures' fix)"},
    };
    return waived;
}
inline bool waived(const engine::UiLayoutFinding& f) {
    for (const WaivedFault& w : waivedFaults()) {
        const std::string end = w.pathEnd;
        const bool onPetScreen = f.path.find("Pet/Panel/") != std::string::npos;
        if (f.kind == w.kind && onPetScreen && f.path.size() >= end.size() &&
            f.path.compare(f.path.size() - end.size(), end.size(), end) == 0)
            return true;
    }
    return false;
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
            if (!waived(f))
                out += fmt::format("[{:.0f}x{:.0f} {}] {}\n", size.x, size.y, screen, f.describe());
    }
    ui.setScreenSize(was);
    ui.updateLayout();
    return out;
}

} // namespace test_support
