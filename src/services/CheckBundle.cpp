/*
 * Compares the given id with this build's own bundle, letter case included.
 */
#include "services/CheckBundle.h"

#include "core/BuildSettings.h"

namespace Lumoret::CrossPromo {

bool CheckBundle::IsAppInstaled(std::string_view bundleID) {
    return bundleID == BuildSettings::bundle();
}

} // namespace Lumoret::CrossPromo
