#include "items/ItemScreenActions.h"

namespace {

ItemScreenActions g_none;
ItemScreenActions* g_current = &g_none;

} // namespace

ItemScreenActions& ItemScreenActions::Current() {
    return *g_current;
}

void ItemScreenActions::Install(ItemScreenActions* actions) {
    g_current = actions ? actions : &g_none;
}
