/*
 * Runs submitted jobs on background threads that share one queue. m_mutex guards the queue, the
 * busy count and the stop flag; m_wake tells workers of new work or stopping, and m_idle tells
 * waitIdle that nothing is queued or running.
 */
#include "engine/threads/WorkerPool.h"

#include "engine/log/Log.h"

namespace engine {

WorkerPool::WorkerPool(int threads) {
    // Less than one thread is raised to one, or jobs would never run.
    for (int i = 0; i < (threads < 1 ? 1 : threads); ++i)
        m_threads.emplace_back([this] { run(); });
}

WorkerPool::~WorkerPool() {
    {
        std::lock_guard lock(m_mutex);
        m_stopping = true;
    }
    m_wake.notify_all();
    for (auto& t : m_threads)
        t.join();
}

void WorkerPool::submit(std::function<void()> job) {
    {
        std::lock_guard lock(m_mutex);
        m_jobs.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void WorkerPool::waitIdle() {
    std::unique_lock lock(m_mutex);
    // A job must not call this: it counts as busy itself and would wait forever.
    m_idle.wait(lock, [&] { return m_jobs.empty() && m_busy == 0; });
}

void WorkerPool::run() {
    for (;;) {
        std::function<void()> job;
        {
            std::unique_lock lock(m_mutex);
            m_wake.wait(lock, [&] { return m_stopping || !m_jobs.empty(); });
            // Stopping alone doesn't end a worker; it leaves once the queue is empty too.
            if (m_jobs.empty())
                return;
            job = std::move(m_jobs.front());
            m_jobs.pop_front();
            // Counted under the same lock as the pop, so waitIdle can't miss a job between queue
            // and run.
            ++m_busy;
        }
        // An exception leaving the thread function would end the whole program.
        try {
            job();
        } catch (const std::exception& e) {
            Log::error("background job failed: {}", e.what());
        } catch (...) {
            Log::error("background job failed with an unknown exception");
        }
        // What the job holds goes before it counts as finished: once waitIdle returns, its
        // caller may destroy what those captures refer to.
        job = nullptr;
        {
            std::lock_guard lock(m_mutex);
            --m_busy;
            if (m_jobs.empty() && m_busy == 0)
                m_idle.notify_all();
        }
    }
}

} // namespace engine
