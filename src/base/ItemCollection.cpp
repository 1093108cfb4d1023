/*
 * Loads the item table and answers look-ups on it by plain linear scans, so each query costs time
 * in proportion to the table. The pointers returned lead into the collection's own vectors: they
 * hold only while the collection lives and those vectors are not changed.
 */
#include "base/ItemCollection.h"

#include "core/ParseObjects.h"
#include "core/XmlTable.h"

std::optional<ItemCollection> ItemCollection::LoadFromText(std::string_view text) {
    return readXmlTable<ItemCollection>(text, "data/items");
}

std::optional<ItemCollection> ItemCollection::LoadFromTextAsset(std::string_view path) {
    return readXmlTableAsset<ItemCollection>(path);
}

const ItemTemplate* ItemCollection::GetTemplate(std::string_view name) const {
    for (const auto& item : Items)
        if (item.itemName == name) return &item;
    return nullptr;
}

const ItemTemplate* ItemCollection::GetTemplate(int id) const {
    for (const auto& item : Items)
        if (item.itemId == id) return &item;
    return nullptr;
}

int ItemCollection::GetIdByName(std::string_view name) const {
    const ItemTemplate* item = GetTemplate(name);
    // 0 stands for "no such item" and is also the itemId of an item that sets none, so callers
    // cannot tell the two apart.
    return item ? item->itemId : 0;
}

std::string ItemCollection::GetNameById(int id) const {
    const ItemTemplate* item = GetTemplate(id);
    return item ? item->itemName : std::string();
}

const BuildSetProperties* ItemCollection::GetBuildSet(const ItemTemplate* item) const {
    // An item without a set name stops here, so it is never matched against a set whose own name
    // is empty.
    if (!item || item->buildSet.empty()) return nullptr;
    return GetBuildSet(item->buildSet);
}

const BuildSetProperties* ItemCollection::GetBuildSet(std::string_view setName) const {
    for (const auto& set : Properties.build_set)
        if (set.name == setName) return &set;
    return nullptr;
}

std::shared_ptr<const ItemCollection> ParseObjects::items() {
    return table<ItemCollection>().get(CacheRule::Once, [] {
        return LoadTable<ItemCollection>("data/items", ItemCollection::LoadFromText);
    });
}
