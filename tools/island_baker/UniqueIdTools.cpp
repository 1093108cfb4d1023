/*
 * Numbers objects through a per-kind counter map and, separately, checks hand-given ids for
 * repeats. Each pass clears its map first, so results don't depend on earlier calls.
 */
#include "island_baker/UniqueIdTools.h"

std::int32_t SetUniqueIdResources::DictGetValue(std::int32_t key) const {
    // A kind not yet met counts as 0, without inserting an entry.
    const auto it = dicCount.find(key);
    return it == dicCount.end() ? 0 : it->second;
}

std::size_t SetUniqueIdResources::assign(std::vector<AuthoredObject*>& objects, std::int32_t firstOffset) {
    dicCount.clear();
    for (AuthoredObject* o : objects) {
        if (o->skipSerialize) continue;
        const std::int32_t n = DictGetValue(o->typeId);
        // For typeId 3, the third object gets 3000002 with offset 0, 3000003 with offset 1.
        o->uniqueId = o->typeId * maxCount + n + firstOffset;
        DictSetVlue(o->typeId, n + 1);
    }
    return objects.size();
}

std::size_t SetUniqueIdResources::Set(std::vector<AuthoredObject*>& objects) {
    return assign(objects, 0);
}

std::size_t SetUniqueIdAnimals::Set(std::vector<AuthoredObject*>& objects) {
    return assign(objects, 1);
}

std::optional<std::string> SetUniqueIdActivator::Set(const std::vector<std::int32_t>& ids) {
    dicCount.clear();
    for (std::int32_t id : ids) {
        if (id == 0) continue;
        // Stops at the first repeat; later ones go unreported.
        if (dicCount.count(id))
            return std::string(
                "Двоится ID. Ты скопипастил существующий? У всех новых POI uniqueId должен быть равен 0!");
        dicCount[id] = id;
    }
    return std::nullopt;
}
