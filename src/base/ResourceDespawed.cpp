/*
 * Stamps new records with the current island's id, which IsCurrentIsland() later compares.
 */
#include "base/ResourceDespawed.h"

#include "base/CurrentIsland.h"

ResourceDespawed::ResourceDespawed(std::int32_t id, std::int64_t time)
    : id(id), time(time), island(CurrentIsland::Id()) {}

bool ResourceDespawed::IsCurrentIsland() const {
    return island == CurrentIsland::Id();
}
