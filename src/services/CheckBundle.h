#pragma once

#include <string_view>

namespace Lumoret::CrossPromo {

/// Whether another app is installed on this device. A desktop has no store package list to ask,
/// so only this game itself counts as installed.
class CheckBundle {
public:
    static bool IsAppInstaled(std::string_view bundleID);
};

} // namespace Lumoret::CrossPromo
