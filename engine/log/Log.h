#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// The engine's log: lines go to stderr and, once a file is attached, to that file too.
/// Rich-text colour tags in messages are kept as written.
class Log {
public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void info(std::string_view message) { write(LogLevel::Info, message); }
    static void warning(std::string_view message) { write(LogLevel::Warning, message); }
    static void error(std::string_view message) { write(LogLevel::Error, message); }

    template <class... Args> static void info(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Info, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args> static void warning(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Warning, fmt::format(f, std::forward<Args>(args)...));
    }
    template <class... Args> static void error(fmt::format_string<Args...> f, Args&&... args) {
        write(LogLevel::Error, fmt::format(f, std::forward<Args>(args)...));
    }

    static void write(LogLevel level, std::string_view message);

    /// Appends every line to this file from now on (the previous file, if any, is closed). With a
    /// cap, a line that would take the file past maxBytes first moves it to "<path>.1" (replacing
    /// the copy there) and starts it afresh, so the log never holds more than twice the cap.
    /// A file that cannot be opened (a folder in its place, say) is said on stderr, whether or not
    /// the stderr copy is on, and false is returned.
    static bool attachFile(const std::filesystem::path& path, std::uintmax_t maxBytes = 0);
    /// The copy a capped log file is moved to when it is full.
    static std::filesystem::path rotatedPath(const std::filesystem::path& path);
    static void detachFile();
    /// Turns the stderr copy on or off (tests keep it quiet while they capture).
    static void setStderr(bool enabled);

    /// Adds an observer of every line; returns an id for removeSink.
    static int addSink(Sink sink);
    static void removeSink(int id);
};

/// Collects log lines while it lives; for tests that check what was logged.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    bool contains(std::string_view text) const;
    bool contains(LogLevel level, std::string_view text) const;
    int count(std::string_view text) const;
    struct Line {
        LogLevel level;
        std::string text;
    };
    const std::vector<Line>& lines() const { return m_lines; }
    void clear() { m_lines.clear(); }

private:
    int m_sink;
    std::vector<Line> m_lines;
};

} // namespace engine
