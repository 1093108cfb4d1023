#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace engine {

/// A few background threads for file writes and other slow work. Jobs run in the order given
/// when there is one thread; results go back to the main thread through the game's queue.
class WorkerPool {
public:
    explicit WorkerPool(int threads);
    ~WorkerPool(); ///< finishes every queued job, then joins

    void submit(std::function<void()> job);
    /// Blocks until every job submitted so far has finished (tests, shutdown).
    void waitIdle();

private:
    void run();

    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<std::function<void()>> m_jobs;
    int m_busy = 0;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace engine
