/*
 * Forwards each query to the installed reader, so no id is cached.
 */
#include "base/CurrentIsland.h"

namespace {

CurrentIsland::Reader g_reader = nullptr;

} // namespace

std::int16_t CurrentIsland::Id() {
    return g_reader ? g_reader() : std::int16_t{0};
}

void CurrentIsland::Install(Reader reader) {
    g_reader = reader;
}
