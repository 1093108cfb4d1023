#pragma once

#include "engine/files/DataFolder.h"

#include <filesystem>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// The three files behind one piece of saved progress: the current copy, the copy before it,
/// and the temporary file a new copy is written to first.
struct BackupPaths {
    std::filesystem::path current;
    std::filesystem::path backup;
    std::filesystem::path temp;
    /// Where a current copy that no longer reads back is kept instead of becoming the backup, so
    /// the backup stays the readable copy it is; empty rotates it into the backup like any other.
    std::filesystem::path unreadable = {};
};

/// Says whether bytes read back from disk are a complete, readable record.
using ReadBackCheck = std::function<bool(std::string_view bytes)>;

/// What a write with backup came to.
struct BackedUpWrite {
    enum class Outcome {
        Written,      ///< current holds the new copy, backup the previous one
        WriteFailed,  ///< the temporary file could not be written; current and backup untouched
        CheckFailed,  ///< the new copy did not read back; it was discarded, current and backup untouched
        RotateFailed, ///< a rename failed part-way; the error says which
    };
    Outcome outcome = Outcome::Written;
    std::string error;
    bool ok() const { return outcome == Outcome::Written; }
};

/// Writes bytes to the temporary file and flushes it, reads it back through check, and only then,
/// holding rotationLock, makes the current file the backup and the temporary file the current one.
/// Progress is never overwritten in place: at every instant the previous copy is readable. A
/// temporary file that could not be written whole is removed. A current file that does not read
/// back goes to paths.unreadable (when set) and the backup is left as it is.
BackedUpWrite writeWithBackup(const BackupPaths& paths, std::string_view bytes, const ReadBackCheck& check,
                              std::mutex& rotationLock);

/// The newest readable copy: the current file if it reads back, else the backup.
struct BackedUpRead {
    enum class Source { Current, Backup, None };
    Source source = Source::None;
    std::filesystem::path path; ///< the file read; the current path when neither reads
    std::string bytes;
};

/// The name a file set aside takes: keepAs, or, when that is taken, keepAs's stem followed by 1,
/// 2, ... up to maxCopies - 1 and its extension; once all are taken, the last one.
std::filesystem::path asideName(const std::filesystem::path& keepAs, int maxCopies = 10);
/// Moves file to asideName(keepAs, maxCopies), replacing the last copy when all are taken.
FileResult keepAside(const std::filesystem::path& file, const std::filesystem::path& keepAs,
                     int maxCopies = 10);

/// Moves a current or backup copy that is not a file at all (a folder in its place, say) out of
/// the way, the current one to paths.unreadable and the backup to the backup's name followed by
/// "Unreadable", so the next write can land; returns what was moved. Without paths.unreadable
/// nothing is moved. Call it from the thread that writes these paths.
std::vector<std::filesystem::path> keepAsideWhatIsNotAFile(const BackupPaths& paths);

BackedUpRead readWithBackup(const BackupPaths& paths, const ReadBackCheck& check,
                            std::size_t maxBytes = std::size_t(256) << 20);

} // namespace engine
