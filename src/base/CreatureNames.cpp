#include "base/CreatureNames.h"

namespace {
// Plain pointers, set by the creature table's own static initialiser: constant initialisation
// keeps them safe from the order in which the files start.
CreatureNames::IsCreature g_is = nullptr;
CreatureNames::NameLocalization g_localized = nullptr;
} // namespace

bool CreatureNames::Is(const std::string& name) {
    return g_is && g_is(name);
}

std::string CreatureNames::Localized(const std::string& name) {
    return g_localized && Is(name) ? g_localized(name) : name;
}

void CreatureNames::Install(IsCreature is, NameLocalization localized) {
    g_is = is;
    g_localized = localized;
}
