#pragma once

#include <string>
#include <vector>

namespace engine {

class UiSystem;

/// One fault of the interface as it is laid out now, named by the widgets' paths
/// ("Root/Panel/Button", as UiDriver finds them) so a failure says what to fix.
struct UiLayoutFinding {
    enum class Kind {
        TextOverflow,   ///< a label's glyphs leave its box, or a word is wider than the box it wraps in
        OffScreen,      ///< a control or a label reaches past the edge of the screen
        Overlap,        ///< two controls share screen space and neither is under a window of the other
        Covered,        ///< something that is no window over it draws over a control or a label
        Blocked,        ///< taps on a control land on something else that is no window over it
        NotOnTop,       ///< something draws over, or takes taps inside, a window that must be on top
        MissingPicture, ///< an image meant to show a picture draws the plain white fallback
    };
    Kind kind;
    std::string path;  ///< the widget at fault
    std::string other; ///< the widget in its way, for overlaps, covers and blocks
    std::string detail;
    std::string describe() const;
};

const char* toString(UiLayoutFinding::Kind kind);

struct UiLayoutCheckOptions {
    /// Windows that must be on top of everything (a modal dialog): nothing outside one draws
    /// over it, and every tap inside it lands in it.
    std::vector<std::string> onTop;
    /// Windows on top that also take every tap on the screen, so nothing below them can be used
    /// while they are up (their backdrop is part of them).
    std::vector<std::string> modal;
    /// Subtrees (path prefixes) not checked themselves; what they draw still counts over others.
    std::vector<std::string> skip;
    /// Screen pixels a box may be crossed by before it counts.
    float tolerance = 1.5f;
};

/// Checks every canvas as the last layout pass left it (call UiSystem::updateLayout first):
/// - no label's glyphs, as the font draws them, leave the label's box, and no word of a wrapped
///   label is wider than the box;
/// - no control or label reaches past the screen;
/// - nothing drawn later covers a control or a label, and taps on a control land on it, unless
///   what is in the way lies in a window above it: an element drawn after it whose own visible
///   backdrop covers it whole and at least a fifth of the screen, and then the control takes no
///   taps at all;
/// - every image that names a picture or shows a sprite has a picture (pixels or a camera's
///   target), not the white fallback;
/// - the windows named on top are on top, and the modal ones take every tap on the screen.
/// Controls are the usable Selectables and other tap handlers; what a canvas group fades out or
/// lets the pointer through, what is inactive and what a mask clips away is not looked at.
std::vector<UiLayoutFinding> checkUiLayout(UiSystem& ui, const UiLayoutCheckOptions& options = {});

/// One line per finding.
std::string describeFindings(const std::vector<UiLayoutFinding>& findings);

} // namespace engine
