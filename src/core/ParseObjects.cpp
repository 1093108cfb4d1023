/*
 * Fills the registry's cache slots and empties them again. Each table accessor here hands its
 * type's slot a loader, which the Once rule runs on the first read only. With no engine, no asset
 * or unreadable text, the loader logs the reason and yields an empty table, which stays cached
 * until ResetInit or clearAll.
 */
#include "core/ParseObjects.h"

#include "core/DefaultCollection.h"
#include "core/TestCollection.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"

bool ParseObjects::IsSaveWhenChange = true;

ParseObjects& ParseObjects::instance() {
    static ParseObjects registry;
    return registry;
}

std::optional<std::string> ParseObjects::assetText(std::string_view asset, std::string& error) {
    engine::Engine* e = engine::Engine::current();
    if (!e) {
        error = "no engine is running";
        return std::nullopt;
    }
    auto text = e->assets().text(asset);
    if (!text) {
        error = "the text asset is missing";
        return std::nullopt;
    }
    return *text;
}

void ParseObjects::logTableError(std::string_view asset, const std::string& why) {
    engine::Log::error("table \"{}\" could not be read ({}); it is used as an empty table", asset, why);
}

std::shared_ptr<const DefaultCollection> ParseObjects::defaultValue() {
    return table<DefaultCollection>().get(CacheRule::Once, [] {
        return LoadTable<DefaultCollection>("data/default_value", DefaultCollection::LoadFromText);
    });
}

std::shared_ptr<const TestCollection> ParseObjects::isTest() {
    return table<TestCollection>().get(
        CacheRule::Once, [] { return LoadTable<TestCollection>("data/test", TestCollection::LoadFromText); });
}

// A slot read under UntilLoaded that still holds a table does not reload after this, since that
// rule tests the value and not the flag.
void ParseObjects::ResetInit() {
    for (auto& [type, slot] : m_slots)
        slot.resetLoaded();
}

void ParseObjects::clearAll() {
    for (auto& [type, slot] : m_slots)
        slot.clear();
    m_balance.reset();
    m_despawnedRes.reset();
    m_petTimers.reset();
}
