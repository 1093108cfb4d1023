/*
 * Stamps a record with the island current at its making and later compares against that.
 */
#include "world/ResourceDespawed.h"

#include "world/MetaIslandManager.h"

ResourceDespawed::ResourceDespawed(std::int32_t id, std::int64_t time)
    : id(id), time(time), island(MetaIslandManager::CurrentId()) {}

bool ResourceDespawed::IsCurrentIsland() const {
    return island == MetaIslandManager::CurrentId();
}
