/*
 * Writes each log line to stderr, to an optional size-capped file and to registered sinks, all
 * through one process-wide state. A mutex guards that state, but sinks are called after it is let
 * go. LogCapture is itself such a sink, registered for as long as it lives.
 */
#include "engine/log/Log.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>
#include <vector>

namespace engine {

namespace {

// Every field is read and written with the mutex held; written must follow the file's real size,
// or the cap is applied at the wrong point.
struct LogState {
    std::mutex mutex;
    std::FILE* file = nullptr;
    std::filesystem::path path;
    std::uintmax_t cap = 0;     // 0: no cap
    std::uintmax_t written = 0; // bytes in the file now
    bool toStderr = true;
    int nextSink = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};

// Never destroyed: a worker or a detached exchange that is still running at exit may log.
LogState& state() {
    static LogState* s = new LogState();
    return *s;
}

const char* levelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

// The full file becomes the one older copy and a new one starts (the lock is held).
void rotate(LogState& s) {
    std::fclose(s.file);
    std::error_code ec;
    // The error-code overload reports failure through ec instead of throwing. If the move fails,
    // the old lines are still at this path, so the file is reopened for appending and its size
    // counted again, not truncated.
    std::filesystem::rename(s.path, Log::rotatedPath(s.path), ec);
    s.file = std::fopen(s.path.c_str(), ec ? "a" : "w");
    s.written = 0;
    if (s.file && ec) {
        std::fseek(s.file, 0, SEEK_END);
        s.written = std::uintmax_t(std::max(0L, std::ftell(s.file)));
    }
}

} // namespace

std::filesystem::path Log::rotatedPath(const std::filesystem::path& path) {
    std::filesystem::path p = path;
    p += ".1";
    return p;
}

void Log::write(LogLevel level, std::string_view message) {
    auto& s = state();
    // Sinks are copied so one may log (or remove itself) without deadlocking.
    std::vector<std::pair<int, Sink>> sinks;
    {
        std::lock_guard lock(s.mutex);
        if (s.toStderr)
            std::fprintf(stderr, "[%s] %.*s\n", levelName(level), int(message.size()), message.data());
        if (s.file) {
            std::time_t now = std::time(nullptr);
            std::tm tm{};
            gmtime_r(&now, &tm);
            char stamp[32];
            std::strftime(stamp, sizeof stamp, "%Y-%m-%dT%H:%M:%SZ", &tm);
            // The 5 covers the space, two brackets, second space and newline: a 20-character
            // stamp, "info" and a 10-character message make 39 bytes.
            const std::uintmax_t size =
                std::strlen(stamp) + std::strlen(levelName(level)) + message.size() + 5;
            // With a cap of 100 and 80 bytes written, a 39-byte line rotates first. An empty file
            // is never rotated, so a line longer than the cap is still written whole.
            if (s.cap > 0 && s.written > 0 && s.written + size > s.cap) rotate(s);
            // Checked again because rotate() leaves the file null when reopening fails.
            if (s.file) {
                std::fprintf(s.file, "%s [%s] %.*s\n", stamp, levelName(level), int(message.size()),
                             message.data());
                // Flushed per line so that the last lines survive a crash of the process.
                std::fflush(s.file);
                s.written += size;
            }
        }
        sinks = s.sinks;
    }
    for (auto& [id, sink] : sinks)
        sink(level, message);
}

bool Log::attachFile(const std::filesystem::path& path, std::uintmax_t maxBytes) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = std::fopen(path.c_str(), "a");
    s.path = path;
    s.cap = maxBytes;
    s.written = 0;
    if (!s.file) {
        // Whatever else is quiet, a run without its log file says so where someone may see it.
        const int why = errno;
        std::fprintf(stderr, "[error] the log file %s cannot be opened (%s): this run keeps no log file\n",
                     path.c_str(), std::strerror(why));
    } else {
        // Lines left by earlier runs count towards the cap, so the size is read from the end of
        // the file.
        std::fseek(s.file, 0, SEEK_END);
        s.written = std::uintmax_t(std::max(0L, std::ftell(s.file)));
    }
    return s.file != nullptr;
}

void Log::detachFile() {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    if (s.file) std::fclose(s.file);
    // Null makes write() skip the file and a second detach do nothing.
    s.file = nullptr;
}

void Log::setStderr(bool enabled) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    s.toStderr = enabled;
}

int Log::addSink(Sink sink) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    // Ids only go up and are not handed out again, so removing an old id cannot hit a newer sink.
    int id = s.nextSink++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    auto& s = state();
    std::lock_guard lock(s.mutex);
    std::erase_if(s.sinks, [id](const auto& entry) { return entry.first == id; });
}

LogCapture::LogCapture()
    : m_sink(Log::addSink([this](LogLevel level, std::string_view text) {
          // The text is copied because the view need not outlive the call.
          m_lines.push_back({level, std::string(text)});
      })) {}

LogCapture::~LogCapture() {
    Log::removeSink(m_sink);
}

bool LogCapture::contains(std::string_view text) const {
    return count(text) > 0;
}

bool LogCapture::contains(LogLevel level, std::string_view text) const {
    for (const auto& line : m_lines)
        if (line.level == level && line.text.find(text) != std::string::npos) return true;
    return false;
}

// Counts matching lines, not matches: a line holding the text twice adds one.
int LogCapture::count(std::string_view text) const {
    int n = 0;
    for (const auto& line : m_lines)
        if (line.text.find(text) != std::string::npos) ++n;
    return n;
}

} // namespace engine
