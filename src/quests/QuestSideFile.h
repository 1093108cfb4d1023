#pragma once

#include "base/LoadSaveHelper.h"

#include "engine/files/BackedUpFile.h"
#include "engine/log/Log.h"
#include "engine/xml/XmlReader.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace Verdane::Incendent {

/// What reading one of the quest side files came to.
template <class T> struct SideFileRead {
    std::optional<T> record; ///< none when there was no file or neither copy read
    bool missing = false;    ///< neither copy exists
    /// Why neither copy read; the unreadable current copy has been kept aside.
    std::string error;
};

/// Reads side file `name` (bounded, schema-bound): the current copy, else its old copy. An
/// unreadable file is never written over: it is kept aside and the caller starts afresh.
template <class T>
SideFileRead<T> ReadQuestSideFile(std::string_view name, std::string_view root, std::size_t maxBytes) {
    const engine::BackupPaths paths = LoadSaveHelper::pathsFor(name);
    std::error_code ec;
    std::filesystem::create_directories(paths.current.parent_path(), ec);
    SideFileRead<T> out;
    std::string firstError;
    auto keep = [&](std::string_view text) {
        auto r = engine::xml::read<T>(text, root, paths.current.filename().string(), maxBytes);
        if (!r) {
            if (firstError.empty()) firstError = r.error().describe();
            return false;
        }
        out.record = std::move(r.value());
        return true;
    };
    out.missing = !std::filesystem::exists(paths.current, ec) && !std::filesystem::exists(paths.backup, ec);
    if (out.missing) return out;
    const engine::BackedUpRead found = engine::readWithBackup(paths, keep, maxBytes);
    if (found.source != engine::BackedUpRead::Source::None && out.record) {
        if (found.source == engine::BackedUpRead::Source::Backup)
            engine::Log::warning("{}: the current copy did not read ({}), its old copy did", name, firstError);
        return out;
    }
    out.record.reset();
    out.error = firstError.empty() ? std::string(name) + " cannot be read" : firstError;
    if (std::filesystem::exists(paths.current, ec)) engine::keepAside(paths.current, paths.unreadable);
    engine::Log::error("{} not read: {}; it was kept as {}", name, out.error, paths.unreadable.string());
    return out;
}

} // namespace Verdane::Incendent
