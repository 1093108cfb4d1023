/*
 * Keeps the one installed loader in a file-local holder that Current reads.
 */
#include "world/WorldCellLoader.h"

#include "core/Installed.h"

namespace {
Installed<WorldCellLoader> g_cells;
}

WorldCellLoader& WorldCellLoader::Current() {
    return g_cells.get();
}
void WorldCellLoader::Install(WorldCellLoader* p) {
    g_cells.set(p);
}
