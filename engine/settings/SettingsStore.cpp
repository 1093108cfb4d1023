/*
 * Keeps int, float and string settings in an SQLite table and mirrors them in the map m_values.
 * The constructor checks the file, loads its rows through open and, if the file is damaged, moves
 * it away with setAside and opens again. Getters read just the map. Setters go through put, which
 * writes the row first and changes the map once SQLite has accepted it, so the two stay in step.
 * If opening fails, m_db stays null: getters then give their defaults and writes return false.
 */
#include "engine/settings/SettingsStore.h"

#include "engine/files/BackedUpFile.h"
#include "engine/log/Log.h"

#include <sqlite3.h>

#include <cstdio>
#include <cstring>

namespace engine {

namespace {
// These numbers are stored in the kind column and read back by open, so changing one would make
// existing rows load as another type.
enum Kind { kInt = 0, kFloat = 1, kString = 2 };

bool exec(sqlite3* db, const char* sql) {
    // SQLite allocates the message, so it has to go back through sqlite3_free.
    char* err = nullptr;
    if (sqlite3_exec(db, sql, nullptr, nullptr, &err) != SQLITE_OK) {
        Log::error("settings store: {}", err ? err : "unknown error");
        sqlite3_free(err);
        return false;
    }
    return true;
}
} // namespace

namespace {
bool damagedCode(int rc) {
    // An extended result code carries its primary code in the low byte: SQLITE_CORRUPT_VTAB is
    // 267, and 267 & 0xff gives 11, SQLITE_CORRUPT.
    rc &= 0xff;
    return rc == SQLITE_NOTADB || rc == SQLITE_CORRUPT;
}

// Some other file in the store's place: SQLite would refuse it, but only once it has opened it.
std::string notAStore(const std::filesystem::path& path) {
    std::error_code ec;
    if (std::filesystem::is_directory(path, ec)) return "a folder is in its place";
    // An empty result means "go on and open it". A missing file takes this path too, and open then
    // creates it.
    if (!std::filesystem::is_regular_file(path, ec)) return {};
    if (std::filesystem::file_size(path, ec) == 0) {
        // An empty file is a store never written, unless its log holds changes: opening it would
        // drop that log, and with it every setting.
        std::filesystem::path wal = path;
        wal += "-wal";
        const bool pending = std::filesystem::is_regular_file(wal, ec) && std::filesystem::file_size(wal, ec) > 0;
        return pending ? "it is empty but its log holds changes" : std::string{};
    }
    static constexpr char kMagic[16] = "SQLite format 3"; // with its closing NUL
    char head[16] = {};
    std::FILE* f = std::fopen(path.c_str(), "rb");
    // A file that can't be read is not called damaged here; open meets the same obstacle and
    // reports it.
    if (!f) return {};
    const std::size_t n = std::fread(head, 1, sizeof head, f);
    std::fclose(f);
    // The length is compared as well, so a 5-byte text file counts as no database even though head
    // is padded with zeros.
    return n == sizeof head && std::memcmp(head, kMagic, sizeof head) == 0 ? std::string{}
                                                                           : "it is not a database";
}
} // namespace

SettingsStore::SettingsStore(const std::filesystem::path& path) {
    // ":memory:" is SQLite's name for a database without a file, so the folder and file checks
    // don't apply to it.
    const bool onDisk = path != ":memory:";
    if (onDisk && path.has_parent_path()) {
        std::error_code ec;
        // The error is dropped on purpose of flow: if the folder is still missing, open fails and
        // logs it.
        std::filesystem::create_directories(path.parent_path(), ec);
    }
    std::string damaged = onDisk ? notAStore(path) : std::string{};
    // notAStore and open share the damaged string: whichever finds the file bad fills it, and its
    // text decides below between giving up and setting the file aside.
    if (damaged.empty() && open(path, damaged)) return;
    if (damaged.empty()) return; // not the file's fault (no room, no access): nothing to set aside
    setAside(path, damaged);
    std::string again;
    if (!open(path, again)) Log::error("settings store: cannot start a fresh store at {}", path.string());
}

bool SettingsStore::open(const std::filesystem::path& path, std::string& damaged) {
    // Even a failed open can leave a handle in m_db. It holds the error message and still has to
    // be closed, so the message is read before close.
    if (sqlite3_open_v2(path.c_str(), &m_db,
                        SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr) != SQLITE_OK) {
        Log::error("settings store: cannot open {}: {}", path.string(),
                   m_db ? sqlite3_errmsg(m_db) : "no memory");
        close();
        return false;
    }
    // Until the store is known sound, closing it must not fold its log into the file.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    // Waits up to 2 seconds for a lock held by another connection before a statement fails as
    // busy.
    sqlite3_busy_timeout(m_db, 2000);
    // Shared exit for failures after the handle exists. It sorts them by SQLite's last error:
    // damage goes back to the constructor through damaged, anything else is just logged. Code and
    // message must be read before close drops the handle.
    auto fail = [&] {
        if (damagedCode(sqlite3_extended_errcode(m_db)))
            damaged = sqlite3_errmsg(m_db);
        else // not the file's fault (a full disk, no access): the game runs on without stored settings
            Log::error("settings store: {} cannot be used ({}): settings are not kept this run", path.string(),
                       sqlite3_errmsg(m_db));
        close();
        return false;
    };
    // Read everything once before anything is written: a torn file shows here.
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, "PRAGMA quick_check", -1, &st, nullptr) != SQLITE_OK) return fail();
    // One step is enough: quick_check gives a single row "ok" for a sound database, and otherwise
    // its first row already describes a problem.
    int rc = sqlite3_step(st);
    const unsigned char* verdict = rc == SQLITE_ROW ? sqlite3_column_text(st, 0) : nullptr;
    const bool sound = verdict && std::string_view(reinterpret_cast<const char*>(verdict)) == "ok";
    sqlite3_finalize(st);
    if (!sound) {
        // A failed check arrives as an ordinary row and not as an error code, so fail could not
        // recognise it; the reason is set here.
        if (rc == SQLITE_ROW) damaged = "its check fails";
        return fail();
    }
    // WAL with full sync: each set survives a crash or power cut the moment it returns.
    if (!exec(m_db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=FULL;") ||
        !exec(m_db, "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY, kind INTEGER NOT NULL, value)"))
        return fail();
    if (sqlite3_prepare_v2(m_db, "SELECT key, kind, value FROM prefs", -1, &st, nullptr) != SQLITE_OK)
        return fail();
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* k = sqlite3_column_text(st, 0);
        // SQLite allows NULL in a TEXT primary key, and such a row has no name to store it under.
        if (!k) continue;
        // The length comes from SQLite, so a key with an embedded NUL is kept whole.
        std::string key(reinterpret_cast<const char*>(k), std::size_t(sqlite3_column_bytes(st, 0)));
        switch (sqlite3_column_int(st, 1)) {
        case kInt:
            m_values[key] = sqlite3_column_int(st, 2);
            break;
        case kFloat:
            m_values[key] = float(sqlite3_column_double(st, 2));
            break;
        case kString: {
            // The text is fetched before its byte count, since fetching may convert the value and
            // change its length. A NULL value gives a count of 0 and so an empty string.
            const unsigned char* v = sqlite3_column_text(st, 2);
            m_values[key] = std::string(v ? reinterpret_cast<const char*>(v) : "",
                                        std::size_t(sqlite3_column_bytes(st, 2)));
            break;
        }
        default:
            // The row stays in the table but not in the map, so hasKey says false for it until a
            // set replaces it.
            Log::warning("settings store: key '{}' has an unknown kind and is ignored", key);
        }
    }
    sqlite3_finalize(st);
    // The loop also ends on an error. The rows read so far are dropped, so a store that failed
    // halfway doesn't serve part of its settings.
    if (rc != SQLITE_DONE) {
        m_values.clear();
        return fail();
    }
    // The whole table has been read, so closing may fold the log into the file again.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return true;
}

void SettingsStore::close() {
    if (m_db) sqlite3_close(m_db);
    // Cleared so that isOpen turns false and a later close, such as the destructor's, does
    // nothing.
    m_db = nullptr;
}

// Renames the file and then its companions to one common new name. For "prefs.db" the name handed
// to asideName is "prefs-damaged.db". The store must be closed by now, as open leaves it after a
// failure.
void SettingsStore::setAside(const std::filesystem::path& path, const std::string& why) {
    std::filesystem::path keepAs = path.parent_path() / path.stem();
    keepAs += "-damaged";
    keepAs += path.extension();
    const std::filesystem::path target = asideName(keepAs);
    std::error_code ec;
    std::filesystem::rename(path, target, ec);
    if (ec) {
        Log::error("settings store: {} is damaged ({}) and cannot be moved aside: {}", path.string(), why,
                   ec.message());
        return;
    }
    // The log and its index belong to the damaged file and go with it, never into the new one.
    for (const char* part : {"-wal", "-shm"}) {
        std::filesystem::path from = path, to = target;
        from += part;
        to += part;
        if (std::filesystem::exists(from, ec)) std::filesystem::rename(from, to, ec);
    }
    // Recorded once the main file has really moved; after a failed rename damagedCopy stays empty.
    m_damagedCopy = target;
    Log::error("settings store: {} is damaged ({}); kept as {} and started afresh", path.string(), why,
               target.filename().string());
}

SettingsStore::~SettingsStore() {
    close();
}

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    // No conversion takes place: get_if gives null when the key holds a float or a string.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : defaultValue;
}

float SettingsStore::getFloat(std::string_view key, float defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return defaultValue;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string SettingsStore::getString(std::string_view key, std::string_view defaultValue) const {
    auto it = m_values.find(key);
    if (it == m_values.end()) return std::string(defaultValue);
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

bool SettingsStore::hasKey(std::string_view key) const {
    // The type is not looked at, so this can be true while a getter of another type still returns
    // its default.
    return m_values.find(key) != m_values.end();
}

bool SettingsStore::setInt(std::string_view key, int value) {
    return put(key, value);
}
bool SettingsStore::setFloat(std::string_view key, float value) {
    return put(key, value);
}
bool SettingsStore::setString(std::string_view key, std::string_view value) {
    // The view is copied into a string because Value holds strings, not views.
    return put(key, std::string(value));
}

bool SettingsStore::put(std::string_view key, Value value) {
    if (!m_db) return false;
    auto it = m_values.find(key);
    // An unchanged value skips the disk write. Variants compare their type too, so int 1 over
    // float 1.0 is not equal and the row is rewritten with its new kind.
    if (it != m_values.end() && it->second == value) return true;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO prefs (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                           &st, nullptr) != SQLITE_OK) {
        Log::error("settings store: {}", sqlite3_errmsg(m_db));
        return false;
    }
    // The view need not end in a NUL, so its size is passed; SQLITE_TRANSIENT makes SQLite take
    // its own copy.
    sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    if (auto* i = std::get_if<int>(&value)) {
        sqlite3_bind_int(st, 2, kInt);
        sqlite3_bind_int(st, 3, *i);
    } else if (auto* f = std::get_if<float>(&value)) {
        sqlite3_bind_int(st, 2, kFloat);
        sqlite3_bind_double(st, 3, double(*f));
    } else {
        const auto& s = std::get<std::string>(value);
        sqlite3_bind_int(st, 2, kString);
        sqlite3_bind_text(st, 3, s.data(), int(s.size()), SQLITE_TRANSIENT);
    }
    int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    // With no explicit transaction open, the step commits the row itself, so SQLITE_DONE means it
    // is stored. On failure the map is left as it was.
    if (rc != SQLITE_DONE) {
        Log::error("settings store: cannot store '{}': {}", std::string(key), sqlite3_errmsg(m_db));
        return false;
    }
    m_values.insert_or_assign(std::string(key), std::move(value));
    return true;
}

bool SettingsStore::deleteKey(std::string_view key) {
    if (!m_db) return false;
    sqlite3_stmt* st = nullptr;
    if (sqlite3_prepare_v2(m_db, "DELETE FROM prefs WHERE key = ?1", -1, &st, nullptr) != SQLITE_OK)
        return false;
    sqlite3_bind_text(st, 1, key.data(), int(key.size()), SQLITE_TRANSIENT);
    int rc = sqlite3_step(st);
    sqlite3_finalize(st);
    // Deleting a key that has no row also ends in SQLITE_DONE, so it counts as success.
    if (rc != SQLITE_DONE) return false;
    if (auto it = m_values.find(key); it != m_values.end()) m_values.erase(it);
    return true;
}

bool SettingsStore::deleteAll() {
    if (!m_db || !exec(m_db, "DELETE FROM prefs")) return false;
    m_values.clear();
    return true;
}

} // namespace engine
