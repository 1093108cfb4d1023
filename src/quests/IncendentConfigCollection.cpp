/*
 * Parses the quest table from XML and keeps one immutable copy for all callers. Shared loads it on
 * first use through LoadFromTextAsset, which takes the text from the running engine's assets and
 * passes it to LoadFromText for parsing. Failures are logged and returned as nullopt, which Shared
 * turns into an empty table.
 */
#include "quests/Incendent.h"


#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/xml/XmlReader.h"

namespace Verdane::Incendent {

namespace {
std::shared_ptr<const IncendentConfigCollection> g_shared;
} // namespace

std::optional<IncendentConfigCollection> IncendentConfigCollection::LoadFromText(std::string_view text,
                                                                                  std::string_view file) {
    auto r = engine::xml::read<IncendentConfigCollection>(text, xmlType, file, kMaxBytes);
    if (!r) {
        engine::Log::error("{}", r.error().describe());
        return std::nullopt;
    }
    return std::move(r.value());
}

std::optional<IncendentConfigCollection> IncendentConfigCollection::LoadFromTextAsset(std::string_view path) {
    engine::Engine* e = engine::Engine::current();
    // With no engine running the text is null too, so that case ends in the same error and
    // nullopt.
    auto text = e ? e->assets().text(path) : nullptr;
    if (!text) {
        engine::Log::error("quest table {} is missing", path);
        return std::nullopt;
    }
    return LoadFromText(*text, path);
}

std::shared_ptr<const IncendentConfigCollection> IncendentConfigCollection::Shared() {
    // The empty table of a failed load is kept as well, so later calls neither retry nor log again
    // until SetShared replaces it.
    if (!g_shared) {
        auto loaded = LoadFromTextAsset(kAsset);
        g_shared = std::make_shared<const IncendentConfigCollection>(loaded ? std::move(*loaded)
                                                                            : IncendentConfigCollection{});
    }
    return g_shared;
}

// Null makes the next Shared call load the asset again; holders of the earlier pointer keep their
// table alive.
void IncendentConfigCollection::SetShared(std::shared_ptr<const IncendentConfigCollection> table) {
    g_shared = std::move(table);
}

} // namespace Verdane::Incendent
