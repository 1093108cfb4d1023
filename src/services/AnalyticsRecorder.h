#pragma once

#include "services/AnalyticsEvent.h"

#include <filesystem>
#include <mutex>
#include <string>

namespace engine {
class WorkerPool;
}

/// The analytics service of this platform: every event becomes one JSON line,
/// {"event": name, "parameters": {key: value, ...}} with the parameters in order, appended to a
/// file in the data folder. Lines are written on a worker, in the order they were sent.
class AnalyticsRecorder {
public:
    AnalyticsRecorder(std::filesystem::path file, engine::WorkerPool& workers);
    /// Waits for the lines still being written: their jobs point at this recorder.
    ~AnalyticsRecorder();
    AnalyticsRecorder(const AnalyticsRecorder&) = delete;
    AnalyticsRecorder& operator=(const AnalyticsRecorder&) = delete;

    void Send(const AnalyticsEvent& event);
    const std::filesystem::path& file() const { return m_file; }
    /// The JSON line of an event, without its newline.
    static std::string Line(const AnalyticsEvent& event);

private:
    void flush();

    std::filesystem::path m_file;
    engine::WorkerPool& m_workers;
    std::mutex m_pendingLock, m_fileLock;
    std::string m_pending;
};
