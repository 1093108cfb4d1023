#include "services/AnalyticsRecorder.h"

#include "engine/log/Log.h"
#include "engine/threads/WorkerPool.h"

#include <nlohmann/json.hpp>

#include <fstream>

AnalyticsRecorder::AnalyticsRecorder(std::filesystem::path file, engine::WorkerPool& workers)
    : m_file(std::move(file)), m_workers(workers) {}

AnalyticsRecorder::~AnalyticsRecorder() {
    m_workers.waitIdle();
}

std::string AnalyticsRecorder::Line(const AnalyticsEvent& event) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : event.parameters) {
        if (const auto* text = std::get_if<std::string>(&value))
            params[key] = *text;
        else
            params[key] = std::get<int>(value);
    }
    nlohmann::ordered_json line = {{"event", event.name}, {"parameters", std::move(params)}};
    // Texts come from the game's tables; anything that is not UTF-8 is replaced, not thrown on.
    return line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void AnalyticsRecorder::Send(const AnalyticsEvent& event) {
    {
        std::lock_guard lock(m_pendingLock);
        m_pending += Line(event);
        m_pending += '\n';
    }
    m_workers.submit([this] { flush(); });
}

void AnalyticsRecorder::flush() {
    // Whichever job runs first writes everything sent so far, so lines keep their order even
    // when the pool runs jobs side by side.
    std::lock_guard file(m_fileLock);
    std::string lines;
    {
        std::lock_guard lock(m_pendingLock);
        lines.swap(m_pending);
    }
    if (lines.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(m_file.parent_path(), ec);
    std::ofstream out(m_file, std::ios::app | std::ios::binary);
    out << lines;
    if (!out) engine::Log::warning("analytics: could not write {}", m_file.string());
}
