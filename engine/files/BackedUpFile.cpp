#include "engine/files/BackedUpFile.h"

#include <fmt/format.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

namespace {

FileResult writeAndFlush(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), ec);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return FileResult::failure(fmt::format("cannot create {}: {}", path.string(), std::strerror(errno)));
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            std::string why = std::strerror(errno);
            ::close(fd);
            return FileResult::failure(fmt::format("cannot write {}: {}", path.string(), why));
        }
        p += n;
        left -= std::size_t(n);
    }
    if (::fsync(fd) != 0) {
        std::string why = std::strerror(errno);
        ::close(fd);
        return FileResult::failure(fmt::format("cannot flush {}: {}", path.string(), why));
    }
    ::close(fd);
    return {};
}

void syncFolder(const fs::path& file) {
    fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

bool readsBack(const fs::path& path, const ReadBackCheck& check, std::size_t maxBytes, std::string* bytes) {
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        return false;
    auto content = readFile(path, nullptr, maxBytes);
    if (!content || !check(*content))
        return false;
    if (bytes)
        *bytes = std::move(*content);
    return true;
}

} // namespace

BackedUpWrite writeWithBackup(const BackupPaths& paths, std::string_view bytes, const ReadBackCheck& check,
                              std::mutex& rotationLock) {
    using Outcome = BackedUpWrite::Outcome;
    if (FileResult w = writeAndFlush(paths.temp, bytes); !w)
        return {Outcome::WriteFailed, w.error};

    std::lock_guard lock(rotationLock);
    if (!readsBack(paths.temp, check, bytes.size() + 1, nullptr)) {
        std::error_code ec;
        fs::remove(paths.temp, ec);
        return {Outcome::CheckFailed, fmt::format("{} did not read back", paths.temp.string())};
    }
    std::error_code ec;
    if (fs::exists(paths.current, ec)) {
        // rename replaces the old backup in one step, so some complete copy exists throughout.
        if (::rename(paths.current.c_str(), paths.backup.c_str()) != 0)
            return {Outcome::RotateFailed,
                    fmt::format("cannot move {} to {}: {}", paths.current.string(), paths.backup.string(),
                                std::strerror(errno))};
    }
    if (::rename(paths.temp.c_str(), paths.current.c_str()) != 0)
        return {Outcome::RotateFailed, fmt::format("cannot move {} to {}: {}", paths.temp.string(),
                                                   paths.current.string(), std::strerror(errno))};
    syncFolder(paths.current);
    return {};
}

BackedUpRead readWithBackup(const BackupPaths& paths, const ReadBackCheck& check, std::size_t maxBytes) {
    BackedUpRead r;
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
