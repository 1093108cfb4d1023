#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

struct sqlite3;

namespace engine {

/// The stored-settings store: int, float and string values by key. Every set is written to disk
/// at once in its own small transaction; reads come from memory. A value read as another type
/// than it was stored with gives the default.
///
/// A store that is damaged (not a database, torn, a folder in its place) is never written into:
/// it is moved aside with its write-ahead log, under "<stem>-damaged<N><ext>", and a fresh,
/// empty store takes its place.
class SettingsStore {
public:
    /// Opens (creating if needed) the store at path; ":memory:" keeps nothing on disk.
    explicit SettingsStore(const std::filesystem::path& path);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    /// Where the damaged store found at start was kept; empty when it was sound.
    const std::filesystem::path& damagedCopy() const { return m_damagedCopy; }

    int getInt(std::string_view key, int defaultValue = 0) const;
    float getFloat(std::string_view key, float defaultValue = 0) const;
    std::string getString(std::string_view key, std::string_view defaultValue = {}) const;
    bool hasKey(std::string_view key) const;

    /// False when the value could not be made durable; memory then keeps the old value too.
    bool setInt(std::string_view key, int value);
    bool setFloat(std::string_view key, float value);
    bool setString(std::string_view key, std::string_view value);
    bool deleteKey(std::string_view key);
    bool deleteAll();
    /// Every set is already on disk; kept for callers that save explicitly.
    bool save() { return isOpen(); }

private:
    using Value = std::variant<int, float, std::string>;
    bool put(std::string_view key, Value value);
    /// Opens and reads the store; false with damaged set when the file itself is bad.
    bool open(const std::filesystem::path& path, std::string& damaged);
    void close();
    void setAside(const std::filesystem::path& path, const std::string& why);

    sqlite3* m_db = nullptr;
    std::filesystem::path m_damagedCopy;
    std::map<std::string, Value, std::less<>> m_values;
};

} // namespace engine
