/*
 * Routes screen requests to whichever object is installed, with two separate hooks for build mode
 * and pets. g_current is never null, so callers need no check.
 */
#include "items/ItemScreenActions.h"

#include <utility>

namespace {

ItemScreenActions g_none;
ItemScreenActions* g_current = &g_none;
ItemScreenActions::BuildMode g_buildMode;
ItemScreenActions::PetOfEgg g_petOfEgg;

} // namespace

ItemScreenActions& ItemScreenActions::Current() {
    return *g_current;
}

// Only the bare pointer is kept, so null must be installed before the object dies.
void ItemScreenActions::Install(ItemScreenActions* actions) {
    g_current = actions ? actions : &g_none;
}

void ItemScreenActions::SetBuildMode(BuildMode open) {
    g_buildMode = std::move(open);
}

void ItemScreenActions::OpenBuildMode(PlayerItemsTemplate& stack) {
    if (g_buildMode) g_buildMode(stack);
}

void ItemScreenActions::SetPetOfEgg(PetOfEgg open) {
    g_petOfEgg = std::move(open);
}

void ItemScreenActions::ShowPetOfEgg(std::string_view eggItemName) {
    if (g_petOfEgg) g_petOfEgg(eggItemName);
}
