#pragma once

#include "engine/services/GamesService.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The saved games of the local games service, one record file per game in a folder of the data
/// folder, with the data and cover of each copy beside it. A commit made on a copy that is no
/// longer the newest (another device wrote in between) is kept as a conflicting copy; the next
/// open keeps the copy its policy prefers and drops the others. Blocking file work: call it off
/// the main thread. Every file is read bounded and checked; a record that fails is refused, never
/// trusted.
class LocalSavedGames {
public:
    static constexpr std::size_t kMaxNameBytes = 100;
    static constexpr std::size_t kMaxDescriptionBytes = 1024;
    static constexpr std::size_t kMaxDataBytes = std::size_t(16) << 20;
    static constexpr std::size_t kMaxCoverBytes = std::size_t(1) << 20;
    static constexpr std::size_t kMaxRecordBytes = std::size_t(64) << 10;
    static constexpr std::size_t kMaxCopies = 8;
    static constexpr std::size_t kMaxListed = 256;

    /// One open snapshot: the game's metadata and the copy it was read from (0: never written).
    struct Snapshot {
        GamesStatus status = GamesStatus::Success;
        SavedGameMetadata metadata;
        std::int64_t copy = 0;
    };

    explicit LocalSavedGames(std::filesystem::path folder);

    /// 1..100 bytes with no control characters.
    static bool validName(std::string_view name);

    Snapshot open(std::string_view name, ConflictPolicy policy);
    /// Writes a new copy on top of `baseCopy`; `nowUnix` is its modification time.
    Snapshot commit(std::string_view name, std::int64_t baseCopy, const SavedGameUpdate& update,
                    std::string_view data, std::int64_t nowUnix);
    GamesStatus read(std::string_view name, std::int64_t copy, std::string& data);
    GamesStatus remove(std::string_view name);
    /// The games, newest first, each as an open would resolve it, at most `limit`.
    std::vector<SavedGameMetadata> list(std::size_t limit);

private:
    /// Before the folder's first use: what writes cut short by a kill left behind goes.
    void sweep();

    std::filesystem::path m_folder;
    std::once_flag m_swept;
};

} // namespace engine
