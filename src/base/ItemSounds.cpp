/*
 * Routes item sounds to one current object; an installed one must live until it is replaced.
 */
#include "base/ItemSounds.h"

namespace {

class Silent final : public ItemSounds {
public:
    void Breakitem() override {}
};

Silent g_silent;
ItemSounds* g_current = &g_silent;

} // namespace

ItemSounds& ItemSounds::Current() {
    return *g_current;
}

void ItemSounds::Install(ItemSounds* sounds) {
    g_current = sounds ? sounds : &g_silent;
}
