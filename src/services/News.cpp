/*
 * Reads the shipped news table and keeps the player's copy in the data folder. Load, Save and
 * DeleteCurrentNews share one path, found through the running engine; without an engine Load gives
 * an empty record, Save returns false and the delete does nothing.
 */
#include "services/News.h"

#include "core/XmlTable.h"

#include "engine/app/Engine.h"
#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"

#include <filesystem>

namespace Assets::Scripts::Parse::NewsCollection {

namespace {

std::optional<std::filesystem::path> stateFile() {
    engine::Engine* e = engine::Engine::current();
    if (!e) return std::nullopt;
    return e->dataFolder().resolve(CurrentUserNews::kFile);
}

} // namespace

std::optional<NewsCollection> NewsCollection::LoadFromText(std::string_view text) {
    return readXmlTable<NewsCollection>(text, "data/news");
}

const NewsCollection& NewsCollection::Shipped() {
    // A function-local static, so the asset is read at the first call and the same table is
    // returned from then on.
    static const NewsCollection table = readXmlTableAsset<NewsCollection>("data/news").value_or(NewsCollection{});
    return table;
}

CurrentUserNews CurrentUserNews::Load() {
    const auto path = stateFile();
    if (!path) return {};
    std::error_code ec;
    if (!std::filesystem::exists(*path, ec)) {
        // The empty record is written at once, so the next Load finds a file to read.
        Save({});
        return {};
    }
    std::string error;
    auto text = engine::readFile(*path, &error, kMaxFileBytes);
    if (text) {
        auto r = engine::xml::read<CurrentUserNews>(*text, xmlType, kFile, kMaxFileBytes);
        if (r) return std::move(r.value());
        // A failed read and a failed parse meet in the same string, so both reach the single log
        // line and the move below.
        error = r.error().describe();
    }
    // Kept for a look rather than overwritten by the next save.
    engine::Log::error("news state unreadable, kept aside: {}", error);
    // Once moved, the old name is free, and the next Load starts again from an empty file.
    std::filesystem::rename(*path, path->parent_path() / "currentNewsUnreadable.xml", ec);
    return {};
}

bool CurrentUserNews::Save(const CurrentUserNews& record) {
    const auto path = stateFile();
    if (!path) return false;
    std::error_code ec;
    // The folder may not exist yet on a first save. Its error is not checked here, as the write
    // below then fails and reports it.
    std::filesystem::create_directories(path->parent_path(), ec);
    if (auto r = engine::writeFileAtomic(*path, engine::xml::write(record, xmlType)); !r) {
        engine::Log::error("news state not written: {}", r.error);
        return false;
    }
    return true;
}

void CurrentUserNews::DeleteCurrentNews() {
    if (const auto path = stateFile()) {
        std::error_code ec;
        std::filesystem::remove(*path, ec);
    }
}

} // namespace Assets::Scripts::Parse::NewsCollection
