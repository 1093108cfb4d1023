/*
 * Saves one record through a temporary file, a read-back check and renames, and loads it from the
 * current copy or else the backup. A write flushes the new bytes and checks them before it touches
 * the older copies, then moves the current copy to the backup or aside and puts the new one in its
 * place. g_verified, behind its own mutex, holds a stamp of the copies put in place this way,
 * which spares the next write reading such a file again. keepAsideWhatIsNotAFile clears what would
 * block those renames, so it belongs before a write.
 */
#include "engine/files/BackedUpFile.h"

#include "engine/log/Log.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <map>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

FileResult writeAndFlush(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    // The error is ignored here because a folder that could not be made lets the open below fail,
    // and that failure is reported.
    if (path.has_parent_path()) fs::create_directories(path.parent_path(), ec);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return FileResult::failure(fmt::format("cannot create {}: {}", path.string(), std::strerror(errno)));
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        // write may take fewer bytes than asked, so the loop goes on from where it stopped.
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // Copied before close and unlink, which may change errno.
            std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(path.c_str()); // a part of a copy is no copy, and holds the space a full disk lacks
            return FileResult::failure(fmt::format("cannot write {}: {}", path.string(), why));
        }
        p += n;
        left -= std::size_t(n);
    }
    std::string why;
    if (::fsync(fd) != 0) why = std::strerror(errno);
    // close runs even after a failed flush, to release the descriptor, but the first error is the
    // one reported.
    if (::close(fd) != 0 && why.empty()) why = std::strerror(errno);
    if (!why.empty()) {
        ::unlink(path.c_str());
        return FileResult::failure(fmt::format("cannot flush {}: {}", path.string(), why));
    }
    return {};
}

// Flushes the folder so that the renames in it survive a power cut. A failure is not reported, as
// the new copy is already in place. A bare file name has no parent, so the working folder is used.
void syncFolder(const fs::path& file) {
    fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Fills bytes only when the check passes, so a failed try leaves the caller's string as it was.
// Anything but a regular file is refused before it is opened, since opening a pipe could block.
bool readsBack(const fs::path& path, const ReadBackCheck& check, std::size_t maxBytes, std::string* bytes) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec)) return false;
    auto content = readFile(path, nullptr, maxBytes);
    if (!content || !check(*content)) return false;
    if (bytes) *bytes = std::move(*content);
    return true;
}

// Equal stamps are taken to mean the same, unchanged file: device and inode tell a replaced file,
// size and time a rewritten one.
struct FileStamp {
    dev_t device = 0;
    ino_t inode = 0;
    off_t size = 0;
    std::int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

std::optional<FileStamp> stampOf(const fs::path& path) {
    struct stat st {};
    // lstat does not follow links, so a link in place of the file gets no stamp.
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileStamp{st.st_dev, st.st_ino, st.st_size,
                     std::int64_t(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec};
}

// The current copies this process put in place after they read back. Such a copy is not read
// again before the next rotation; any other (left by an earlier run, or changed since) is.
std::mutex g_verifiedMutex;
std::map<fs::path, FileStamp> g_verified;

bool knownReadable(const fs::path& current, const FileStamp& stamp) {
    std::lock_guard lock(g_verifiedMutex);
    auto it = g_verified.find(current);
    return it != g_verified.end() && it->second == stamp;
}

void rememberReadable(const fs::path& current) {
    std::lock_guard lock(g_verifiedMutex);
    // The old entry is dropped when no stamp can be taken, so that it cannot vouch for a later
    // file.
    if (auto stamp = stampOf(current))
        g_verified[current] = *stamp;
    else
        g_verified.erase(current);
}

} // namespace

fs::path asideName(const fs::path& keepAs, int maxCopies) {
    std::error_code ec;
    fs::path target = keepAs;
    // With x.dat and maxCopies 3, x.dat and x1.dat are tested; if both exist the loop ends and
    // x2.dat is returned without a test.
    for (int copy = 1; copy < maxCopies && fs::exists(target, ec); ++copy) {
        target = keepAs.parent_path() / keepAs.stem();
        target += std::to_string(copy);
        target += keepAs.extension();
    }
    return target;
}

FileResult keepAside(const fs::path& file, const fs::path& keepAs, int maxCopies) {
    const fs::path target = asideName(keepAs, maxCopies);
    if (::rename(file.c_str(), target.c_str()) != 0)
        return FileResult::failure(
            fmt::format("cannot keep {} as {}: {}", file.string(), target.string(), std::strerror(errno)));
    return {};
}

BackedUpWrite writeWithBackup(const BackupPaths& paths, std::string_view bytes, const ReadBackCheck& check,
                              std::mutex& rotationLock) {
    using Outcome = BackedUpWrite::Outcome;
    if (FileResult w = writeAndFlush(paths.temp, bytes); !w) return {Outcome::WriteFailed, w.error};

    std::lock_guard lock(rotationLock);
    // The limit is one byte above what was written: for a 100 byte record, a file of 102 bytes is
    // refused before check sees it.
    if (!readsBack(paths.temp, check, bytes.size() + 1, nullptr)) {
        std::error_code ec;
        fs::remove(paths.temp, ec);
        return {Outcome::CheckFailed, fmt::format("{} did not read back", paths.temp.string())};
    }
    std::error_code ec;
    const std::optional<FileStamp> current = stampOf(paths.current);
    // The current copy is read, up to 256 MiB, only when its stamp is not the remembered one.
    // Without a stamp or an unreadable path it takes the ordinary rotation below, and on a first
    // write there is nothing to rotate.
    if (current && !paths.unreadable.empty() && !knownReadable(paths.current, *current) &&
        !readsBack(paths.current, check, std::size_t(256) << 20, nullptr)) {
        // Rotating it would put an unreadable copy where the readable backup is.
        if (FileResult kept = keepAside(paths.current, paths.unreadable); !kept)
            return {Outcome::RotateFailed, kept.error};
    } else if (fs::exists(paths.current, ec)) {
        // rename replaces the old backup in one step, so some complete copy exists throughout.
        if (::rename(paths.current.c_str(), paths.backup.c_str()) != 0)
            return {Outcome::RotateFailed, fmt::format("cannot move {} to {}: {}", paths.current.string(),
                                                       paths.backup.string(), std::strerror(errno))};
    }
    // Until this rename there may be no current file; a reader then finds the backup.
    if (::rename(paths.temp.c_str(), paths.current.c_str()) != 0)
        return {Outcome::RotateFailed, fmt::format("cannot move {} to {}: {}", paths.temp.string(),
                                                   paths.current.string(), std::strerror(errno))};
    syncFolder(paths.current);
    // The bytes passed the check under the temporary name and a rename does not change them, so
    // the stamp can be kept without another read.
    rememberReadable(paths.current);
    return {};
}

std::vector<fs::path> keepAsideWhatIsNotAFile(const BackupPaths& paths) {
    std::vector<fs::path> moved;
    if (paths.unreadable.empty()) return moved;
    // A backup named save.bak goes to saveUnreadable.bak.
    fs::path backupAside = paths.backup.parent_path() / paths.backup.stem();
    backupAside += "Unreadable";
    backupAside += paths.backup.extension();
    for (const auto& [file, keepAs] : {std::pair{paths.current, paths.unreadable}, std::pair{paths.backup, backupAside}}) {
        std::error_code ec;
        // The link itself is looked at, not its target, so a link also counts as not a file.
        const fs::file_status st = fs::symlink_status(file, ec);
        if (ec || !fs::exists(st) || fs::is_regular_file(st)) continue;
        // Worked out before the move: afterwards the name is taken and asideName would give the
        // next one.
        const fs::path target = asideName(keepAs);
        if (FileResult r = keepAside(file, keepAs); !r) {
            Log::error("{} is not a file and cannot be moved aside: {}", file.string(), r.error);
            continue;
        }
        Log::warning("{} is not a file; kept as {} so the next copy can be written", file.string(),
                     target.filename().string());
        moved.push_back(target);
    }
    return moved;
}

BackedUpRead readWithBackup(const BackupPaths& paths, const ReadBackCheck& check, std::size_t maxBytes) {
    BackedUpRead r;
    // Set first, so that the path is filled in even when neither copy reads back.
    r.path = paths.current;
    if (readsBack(paths.current, check, maxBytes, &r.bytes)) {
        r.source = BackedUpRead::Source::Current;
        return r;
    }
    if (readsBack(paths.backup, check, maxBytes, &r.bytes)) {
        r.source = BackedUpRead::Source::Backup;
        r.path = paths.backup;
        return r;
    }
    r.bytes.clear();
    return r;
}

} // namespace engine
