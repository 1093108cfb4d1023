/*
 * Loads the shop catalogue, caches one shared copy and searches it by page, category, currency,
 * name or contained item. Searches are linear and return pointers into Templates, so results stay
 * valid only while that catalogue is alive and its vector unchanged.
 */
#include "economy/ShopCollection.h"

#include "core/BuildSettings.h"
#include "core/XmlTable.h"

namespace {
std::shared_ptr<const ShopCollection> g_shared;
} // namespace

// The file name defaults to the shipped asset's path when the caller gives none.
std::optional<ShopCollection> ShopCollection::LoadFromText(std::string_view text, std::string_view file) {
    return readXmlTable<ShopCollection>(text, file.empty() ? std::string_view("data/shop") : file);
}

std::optional<ShopCollection> ShopCollection::LoadFromTextAsset(std::string_view path) {
    return readXmlTableAsset<ShopCollection>(path);
}

std::shared_ptr<const ShopCollection> ShopCollection::Shared() {
    if (!g_shared) {
        auto loaded = LoadFromTextAsset("data/shop");
        // A failed load is stored as an empty catalogue, so later calls find no entries rather
        // than a null pointer, and do not read again.
        g_shared = std::make_shared<const ShopCollection>(loaded ? std::move(*loaded) : ShopCollection{});
    }
    return g_shared;
}

void ShopCollection::SetShared(std::shared_ptr<const ShopCollection> shop) {
    g_shared = std::move(shop);
}

// Returns a reference to the one static flag, so assigning to the result changes later listings
// for the whole process.
bool& ShopCollection::listIgnored() {
    static bool listed = BuildSettings::isDebug;
    return listed;
}

std::vector<const ShopTemplate*> ShopCollection::GetTemplatesType(ShopItemType type) const {
    std::vector<const ShopTemplate*> out;
    for (const auto& t : Templates)
        if (t.type == type && (!t.isIgnore || listIgnored())) out.push_back(&t);
    return out;
}

std::vector<const ShopTemplate*> ShopCollection::GetTemplatesType(ShopItemType type,
                                                                  ShopCategory category) const {
    auto out = GetTemplatesType(type);
    std::erase_if(out, [&](const ShopTemplate* t) { return t->Category != category; });
    return out;
}

// Unlike the page listings, this one and GetTemplate do not filter out ignored entries.
std::vector<const ShopTemplate*> ShopCollection::GetTemplatesFrom(Currency currency) const {
    std::vector<const ShopTemplate*> out;
    for (const auto& t : Templates)
        if (t.currency == currency) out.push_back(&t);
    return out;
}

const ShopTemplate* ShopCollection::GetTemplate(std::string_view name) const {
    for (const auto& t : Templates)
        if (t.name == name) return &t;
    return nullptr;
}

// Goes through the page listing, so gold and egg entries do not count, and an item sold only by an
// ignored entry is found only while listIgnored is on.
const ShopTemplate* ShopCollection::GetTemplateWithItem(std::string_view itemName) const {
    for (const ShopTemplate* t : GetTemplatesType(ShopItemType::ITEM))
        for (const auto& good : t->items)
            if (good.name == itemName) return t;
    return nullptr;
}

void ShopCollection::PrintArray() const {
    std::string text = "ShopCollection Count:" + std::to_string(Templates.size());
    for (const auto& t : Templates)
        text += "\n name " + t.name + " type " + std::to_string(int(t.type)) + " cost " +
                std::to_string(t.cost) + " icon " + t.properties.icon;
    engine::Log::info("{}", text);
}
