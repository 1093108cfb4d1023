#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// The outcome of a file operation: ok, or what went wrong, in words for the log.
struct FileResult {
    bool ok = true;
    std::string error;
    explicit operator bool() const { return ok; }
    static FileResult failure(std::string why) { return {false, std::move(why)}; }
};

/// Writes the whole file so that a reader sees either the old content or the new, never a mix:
/// the bytes go to a temporary file beside it, are flushed to disk, and then replace it.
FileResult writeFileAtomic(const std::filesystem::path& path, std::string_view bytes);
/// Removes what interrupted atomic writes left in a folder (files named "<name>.tmp-<digits>",
/// some of them empty), returning how many went; blocking. Call it before the folder's first write.
std::size_t removeInterruptedWrites(const std::filesystem::path& folder);
/// Reads a whole file; none when it is missing or unreadable (error says which), or larger than maxBytes.
std::optional<std::string> readFile(const std::filesystem::path& path, std::string* error = nullptr,
                                    std::size_t maxBytes = std::size_t(1) << 30);

/// The player's persistent data folder: settings, slot saves, side files and the log.
class DataFolder {
public:
    explicit DataFolder(std::filesystem::path root);

    /// $XDG_DATA_HOME/tessarine, else ~/.local/share/tessarine, else ./tessarine-data.
    static std::filesystem::path defaultPath();

    const std::filesystem::path& root() const { return m_root; }
    /// The absolute path of a relative one inside the folder; none for a path that would leave it
    /// (absolute, "..", NUL).
    std::optional<std::filesystem::path> resolve(std::string_view relative) const;

    FileResult write(std::string_view relative, std::string_view bytes) const;
    std::optional<std::string> read(std::string_view relative, std::string* error = nullptr) const;
    bool exists(std::string_view relative) const;
    FileResult remove(std::string_view relative) const;
    FileResult rename(std::string_view from, std::string_view to) const;

private:
    std::filesystem::path m_root;
};

/// True for a relative path that stays inside its folder: not absolute, no "..", no NUL, no backslash.
bool isSafeRelativePath(std::string_view path);

} // namespace engine
