#pragma once

#include "engine/files/BackedUpFile.h"
#include "engine/xml/XmlReader.h"
#include "engine/xml/XmlWriter.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace Verdane {

/// Writes the player's progress side files (wallet, despawned resources, offers, sales, quest
/// state, timers, action log, news) so that a crash or a full disk never costs the copy already
/// on disk: each save goes to "{name}Temp.xml" on the side-file writer thread, is read back, and
/// only then becomes "{name}.xml", the previous copy becoming "{name}Old.xml". Reading takes the
/// current copy and falls back to the old one. A current copy that no longer reads back is kept
/// as "{name}Unreadable.xml" rather than rotated over the old copy.
class LoadSaveHelper {
public:
    /// The three paths of side file `name` (relative to the data folder, no extension; a leading
    /// "/" is the same file).
    static engine::BackupPaths pathsFor(std::string_view name);

    /// Saves a snapshot of `record` with root element `root`: the document is made now, on the
    /// caller's thread, so later changes to the record do not leak into this save; the file work
    /// happens on the writer thread, saves of every side file one after another.
    /// A copy that does not read back is discarded and the player is shown "#FileSaveErrorMessage".
    template <class T>
    static void SaveWithBackup(std::string_view root, const T& record, std::string_view name) {
        std::string bytes = engine::xml::write(record, root);
        std::string rootName(root);
        saveBytes(pathsFor(name), std::move(bytes),
                  [rootName](std::string_view text) { return bool(engine::xml::read<T>(text, rootName)); });
    }

    /// Reads side file `name`: the current copy, else the old copy; when neither reads back, a
    /// default record is written as the current copy and returned. `source` says which was used.
    template <class T>
    static T Load(std::string_view root, std::string_view name,
                  engine::BackedUpRead::Source* source = nullptr) {
        engine::BackupPaths paths = pathsFor(name);
        std::string rootName(root);
        std::optional<T> parsed;
        // The check keeps what it parsed, so the copy that reads back is parsed only once.
        auto keep = [&](std::string_view text) {
            auto r = engine::xml::read<T>(text, rootName);
            if (r) parsed = std::move(r.value());
            return bool(r);
        };
        engine::BackedUpRead found = engine::readWithBackup(paths, keep);
        if (source) *source = found.source;
        if (found.source != engine::BackedUpRead::Source::None && parsed) return std::move(*parsed);
        T fresh{};
        writeNow(paths, engine::xml::write(fresh, root),
                 [rootName](std::string_view text) { return bool(engine::xml::read<T>(text, rootName)); });
        return fresh;
    }

    /// True when the file reads back as a record of T with that root.
    template <class T> static bool CheckData(const std::filesystem::path& path, std::string_view root) {
        auto bytes = engine::readFile(path);
        return bytes && bool(engine::xml::read<T>(*bytes, root, path.string()));
    }

    /// Blocks until every save asked for so far is on disk (quit, tests).
    static void WaitForWrites();

private:
    static void saveBytes(engine::BackupPaths paths, std::string bytes, engine::ReadBackCheck check);
    static void writeNow(const engine::BackupPaths& paths, const std::string& bytes,
                         const engine::ReadBackCheck& check);
};

} // namespace Verdane
