/*
 * Keeps one handler pointer, falling back to a do-nothing default, so Current() never dereferences
 * null.
 */
#include "items/QuickSlotActions.h"

namespace {

QuickSlotActions g_none;
QuickSlotActions* g_current = &g_none;

} // namespace

QuickSlotActions& QuickSlotActions::Current() {
    return *g_current;
}

void QuickSlotActions::Install(QuickSlotActions* actions) {
    g_current = actions ? actions : &g_none;
}
