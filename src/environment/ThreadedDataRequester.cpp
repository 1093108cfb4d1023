/*
 * Carries jobs from the main thread to the workers and their results back through a mutex-guarded
 * queue. Request counts the job and submits it; the worker runs generate and appends the result or
 * the error to the ready list. Update empties that list once a frame and calls the callbacks. The
 * static entry points reach whichever requester woke last.
 */
#include "environment/ThreadedDataRequester.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/Object.h"
#include "engine/threads/WorkerPool.h"

#include <exception>

namespace {

engine::Ref<ThreadedDataRequester>& current() {
    static engine::Ref<ThreadedDataRequester> r;
    return r;
}

} // namespace

ThreadedDataRequester* ThreadedDataRequester::instance() {
    return current().get();
}

bool ThreadedDataRequester::RequestData(Generate generate, Deliver callback, Failed failed) {
    ThreadedDataRequester* r = instance();
    if (!r) return false;
    r->Request(std::move(generate), std::move(callback), std::move(failed));
    return true;
}

void ThreadedDataRequester::Awake() {
    current() = this;
}

void ThreadedDataRequester::OnDestroy() {
    // A requester that woke later may already have taken the place; destroying the older one must
    // not clear it.
    if (current().get() == this) current() = nullptr;
}

void ThreadedDataRequester::Request(Generate generate, Deliver callback, Failed failed) {
    {
        std::lock_guard lock(m_queue->mutex);
        // Counted before the job is submitted, so even one that finishes at once is already in the
        // total that Update subtracts from.
        ++m_queue->outstanding;
    }
    // The job holds the queue, not the requester: a scene that closes first leaves it behind.
    engine().workers().submit([queue = m_queue, generate = std::move(generate), callback = std::move(callback),
                               failed = std::move(failed)]() mutable {
        ThreadInfo info{std::move(callback), std::move(failed), {}, {}};
        try {
            info.parameter = generate();
        } catch (const std::exception& e) {
            // Update takes an empty error for success, so an exception without text needs a
            // substitute.
            info.error = e.what()[0] ? e.what() : "unknown failure";
        } catch (...) {
            info.error = "unknown failure";
        }
        std::lock_guard lock(queue->mutex);
        queue->ready.push_back(std::move(info));
    });
}

int ThreadedDataRequester::pending() const {
    std::lock_guard lock(m_queue->mutex);
    return m_queue->outstanding;
}

void ThreadedDataRequester::Update() {
    {
        std::lock_guard lock(m_queue->mutex);
        if (m_queue->ready.empty()) return;
        // The swap keeps the lock short and lets callbacks run without it. A callback may
        // therefore call Request or pending, which lock the same mutex and would otherwise
        // deadlock.
        m_delivering.swap(m_queue->ready);
        m_queue->outstanding -= int(m_delivering.size());
    }
    for (ThreadInfo& info : m_delivering) {
        if (!info.error.empty()) {
            if (info.failed)
                info.failed(info.error);
            else
                engine::Log::error("A terrain job failed: {}", info.error);
        } else if (info.callback) {
            info.callback(std::move(info.parameter));
        }
    }
    m_delivering.clear();
}
