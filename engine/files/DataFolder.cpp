/*
 * Reads and writes files under one root folder, by relative paths that are checked as text before
 * the disk is touched. The DataFolder methods that take such a path send it through resolve and
 * pass the full path on to a free function or to std::filesystem. The free functions use the path
 * they are given without that check. A write goes to a temporary file that is flushed and then
 * renamed over the target, and removeInterruptedWrites clears such files when a run ended before
 * the rename.
 */
#include "engine/files/DataFolder.h"

#include "engine/log/Log.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <random>
#include <unistd.h>

namespace engine {

namespace fs = std::filesystem;

bool isSafeRelativePath(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.find('\0') != std::string_view::npos ||
        path.find('\\') != std::string_view::npos)
        return false;
    std::size_t start = 0;
    // Each part between slashes is compared as a whole, so "a..b" passes while "a/../b" fails at
    // its second part. A trailing slash gives an empty last part, which is allowed.
    while (start <= path.size()) {
        std::size_t end = path.find('/', start);
        std::string_view part = path.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (part == "..")
            return false;
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return true;
}

// Sets error only on failure and leaves the descriptor open for the caller to close.
static bool writeAll(int fd, std::string_view bytes, std::string& error) {
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            // A signal came before any byte was written, so the same bytes are tried again.
            if (errno == EINTR)
                continue;
            error = std::strerror(errno);
            return false;
        }
        p += n;
        left -= std::size_t(n);
    }
    return true;
}

FileResult writeFileAtomic(const fs::path& path, std::string_view bytes) {
    std::error_code ec;
    if (path.has_parent_path())
        fs::create_directories(path.parent_path(), ec);
    // One generator for each thread, so that concurrent writes need no lock to draw a name.
    static thread_local std::mt19937_64 rng{std::random_device{}()};
    fs::path temp = path;
    // The temporary file sits beside the target because rename works only within one file system.
    // The ending must keep the form removeInterruptedWrites looks for.
    temp += ".tmp-" + std::to_string(rng() % 1000000000ull);
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return FileResult::failure(fmt::format("cannot create {}: {}", temp.string(), std::strerror(errno)));
    std::string error;
    bool ok = writeAll(fd, bytes, error);
    // Flushed before the rename, or a power cut could leave the final name on a file whose bytes
    // never reached the disk.
    if (ok && ::fsync(fd) != 0) {
        ok = false;
        error = std::strerror(errno);
    }
    // close runs in any case, but its error counts only when nothing failed earlier.
    if (::close(fd) != 0 && ok) {
        ok = false;
        error = std::strerror(errno);
    }
    if (!ok) {
        ::unlink(temp.c_str());
        return FileResult::failure(fmt::format("cannot write {}: {}", path.string(), error));
    }
    if (::rename(temp.c_str(), path.c_str()) != 0) {
        // Kept before unlink can change errno.
        error = std::strerror(errno);
        ::unlink(temp.c_str());
        return FileResult::failure(fmt::format("cannot replace {}: {}", path.string(), error));
    }
    // The rename itself is only durable once the directory is flushed.
    fs::path dir = path.has_parent_path() ? path.parent_path() : fs::path(".");
    int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {};
}

std::size_t removeInterruptedWrites(const fs::path& folder) {
    std::size_t removed = 0;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        const std::size_t mark = name.rfind(".tmp-");
        // A name needs text before the mark and digits after it: "a.dat.tmp-42" goes, while
        // ".tmp-42", "a.dat.tmp-" and "a.dat.tmp-4x" stay.
        if (mark == std::string::npos || mark == 0 || mark + 5 == name.size()) continue;
        if (name.find_first_not_of("0123456789", mark + 5) != std::string::npos) continue;
        std::error_code kind;
        if (!it->is_regular_file(kind)) continue;
        std::error_code gone;
        // remove gives false for a file that is already gone, so only files removed here are
        // counted.
        if (fs::remove(it->path(), gone)) {
            ++removed;
            Log::info("removed {}, left by a write that did not finish", it->path().string());
        }
    }
    return removed;
}

std::optional<std::string> readFile(const fs::path& path, std::string* error, std::size_t maxBytes) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (error)
            *error = fmt::format("cannot open {}: {}", path.string(), std::strerror(errno));
        return std::nullopt;
    }
    std::string out;
    char buf[65536];
    // Reads until read returns 0 instead of relying on a size asked for beforehand, which may
    // change meanwhile.
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            if (error)
                *error = fmt::format("cannot read {}: {}", path.string(), std::strerror(errno));
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        // Tested before the append, so out never grows past the limit; a file of exactly maxBytes
        // is accepted.
        if (out.size() + std::size_t(n) > maxBytes) {
            if (error)
                *error = fmt::format("{} is larger than {} bytes", path.string(), maxBytes);
            ::close(fd);
            return std::nullopt;
        }
        out.append(buf, std::size_t(n));
    }
    ::close(fd);
    return out;
}

// A folder that cannot be made is only logged; the object still exists, and later calls report
// their own errors.
DataFolder::DataFolder(fs::path root) : m_root(std::move(root)) {
    std::error_code ec;
    fs::create_directories(m_root, ec);
    if (ec)
        Log::error("cannot create the data folder {}: {}", m_root.string(), ec.message());
}

fs::path DataFolder::defaultPath() {
    // A relative value is passed over, as it would make the folder depend on where the program was
    // started.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/')
        return fs::path(xdg) / "tessarine";
    if (const char* home = std::getenv("HOME"); home && *home == '/')
        return fs::path(home) / ".local/share/tessarine";
    return fs::current_path() / "tessarine-data";
}

std::optional<fs::path> DataFolder::resolve(std::string_view relative) const {
    if (!isSafeRelativePath(relative)) {
        // The path is cut to 200 characters to keep the log line short.
        Log::error("refused a data path that leaves the data folder: '{}'", std::string(relative.substr(0, 200)));
        return std::nullopt;
    }
    // Joining an absolute path would replace m_root altogether, which is why a leading slash is
    // refused above.
    return m_root / fs::path(std::string(relative));
}

FileResult DataFolder::write(std::string_view relative, std::string_view bytes) const {
    auto p = resolve(relative);
    if (!p)
        return FileResult::failure("bad path");
    return writeFileAtomic(*p, bytes);
}

std::optional<std::string> DataFolder::read(std::string_view relative, std::string* error) const {
    auto p = resolve(relative);
    if (!p) {
        if (error)
            *error = "bad path";
        return std::nullopt;
    }
    return readFile(*p, error);
}

bool DataFolder::exists(std::string_view relative) const {
    auto p = resolve(relative);
    std::error_code ec;
    return p && fs::exists(*p, ec);
}

FileResult DataFolder::remove(std::string_view relative) const {
    auto p = resolve(relative);
    if (!p)
        return FileResult::failure("bad path");
    std::error_code ec;
    // Removing a file that does not exist sets no error and so counts as success.
    fs::remove(*p, ec);
    return ec ? FileResult::failure(ec.message()) : FileResult{};
}

FileResult DataFolder::rename(std::string_view from, std::string_view to) const {
    // Both paths are resolved before either is tested, so two bad ones are both logged.
    auto a = resolve(from);
    auto b = resolve(to);
    if (!a || !b)
        return FileResult::failure("bad path");
    std::error_code ec;
    fs::rename(*a, *b, ec);
    return ec ? FileResult::failure(ec.message()) : FileResult{};
}

} // namespace engine
