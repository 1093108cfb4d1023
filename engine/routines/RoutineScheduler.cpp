/*
 * Steps coroutines and delayed calls from passes run at set points of the frame. An awaiter writes
 * what it waits for into the routine's promise; the phase functions scan the entries and resume
 * those whose wait is met, and a child that completes resumes its parent. Ending a routine
 * destroys its coroutine frame but leaves an emptied entry, so indices stay valid during a pass.
 * collect() erases those entries and spent invokes, so it must run outside any pass or routine.
 */
#include "engine/routines/RoutineScheduler.h"

#include "engine/log/Log.h"
#include "engine/objects/Component.h"
#include "engine/time/Time.h"

#include <algorithm>

namespace engine {

bool Routine::await_suspend(Handle parent) {
    return parent.promise().scheduler->startChild(parent, std::move(*this));
}

// Deadlines are absolute: waiting 2.5 seconds at time 10 stores 12.5. The frame stamp keeps a
// routine that suspends in frame 7 from being resumed by afterUpdate() before frame 8, even for a
// wait of zero seconds.
bool detail::WaitAwaiter::await_suspend(Routine::Handle h) {
    auto& p = h.promise();
    const Time& time = p.scheduler->time();
    p.wait = kind;
    p.waitFrame = time.frameCount();
    switch (kind) {
    case WaitKind::ScaledSeconds:
        p.waitUntil = time.time() + amount;
        break;
    case WaitKind::RealSeconds:
        p.waitUntil = time.unscaledTime() + amount;
        break;
    case WaitKind::Until:
        p.condition = std::move(condition);
        break;
    default:
        break;
    }
    p.scheduler->noteSuspended(p);
    return true;
}

RoutineScheduler::~RoutineScheduler() {
    for (auto& e : m_entries)
        if (e.handle)
            e.handle.destroy();
}

// Runs the routine to its first suspension before returning, so running() may already be false for
// the returned handle. The shared life token lets the owner's death be noticed later without
// following the owner pointer, which is afterwards only compared.
RoutineHandle RoutineScheduler::start(Component* owner, Routine routine) {
    if (!routine.valid())
        return {};
    Routine::Handle h = routine.release();
    std::uint64_t id = m_nextId++;
    h.promise().scheduler = this;
    h.promise().id = id;
    m_entries.push_back({id, h, owner, owner ? owner->lifeToken() : nullptr});
    resume(m_entries.size() - 1);
    return {id};
}

// Returns whether the parent has to stay suspended. During the child's first step the parent is
// still marked running, so finish() only resets its wait to None and leaves the resuming to this
// return value.
bool RoutineScheduler::startChild(Routine::Handle parent, Routine child) {
    Entry* p = find(parent.promise().id);
    if (!p || !child.valid())
        return false;
    Routine::Handle h = child.release();
    std::uint64_t id = m_nextId++;
    h.promise().scheduler = this;
    h.promise().id = id;
    parent.promise().wait = WaitKind::Child;
    parent.promise().child = id;
    m_entries.push_back({id, h, p->owner, p->ownerLife, parent.promise().id});
    resume(m_entries.size() - 1);
    // A child that finished in its first step lets the parent carry straight on.
    return parent.promise().wait == WaitKind::Child;
}

// These two waits are stamped with a pass count in place of the frame number. A routine that
// suspends again inside pass 5 is stamped 5, and 5 < 5 fails, so it resumes in pass 6.
void RoutineScheduler::noteSuspended(Routine::promise_type& p) {
    if (p.wait == WaitKind::EndOfFrame)
        p.waitFrame = std::int64_t(m_endPasses);
    else if (p.wait == WaitKind::FixedStep)
        p.waitFrame = std::int64_t(m_fixedPasses);
}

void RoutineScheduler::resume(std::size_t index) {
    Entry& e = m_entries[index];
    std::uint64_t id = e.id;
    if (e.ownerLife && !e.ownerLife->alive)
        e.stopped = true;
    if (!e.stopped) {
        e.running = true;
        e.handle.promise().wait = WaitKind::None;
        e.handle.resume();
    }
    // The vector may have grown while the routine ran.
    Entry* after = find(id);
    // The entry still exists, since finish() empties entries without erasing them.
    after->running = false;
    // A stop requested while the routine ran only set the flag, because a running coroutine can't
    // be destroyed. It is carried out here.
    if (after->stopped || after->handle.done())
        finish(std::size_t(after - m_entries.data()));
}

void RoutineScheduler::finish(std::size_t index) {
    Entry& e = m_entries[index];
    if (!e.handle)
        return;
    Routine::Handle h = e.handle;
    bool completed = !e.stopped && h.done();
    if (h.promise().error) {
        try {
            std::rethrow_exception(h.promise().error);
        } catch (const std::exception& ex) {
            Log::error("routine failed: {}", ex.what());
        } catch (...) {
            Log::error("routine failed with an unknown exception");
        }
    }
    std::uint64_t parent = e.parent;
    // Cleared before destroy(), which runs the destructors of the routine's locals. If they call
    // back into the scheduler, the empty handle makes stop() and finish() return at once.
    e.handle = {};
    e.stopped = true;
    h.destroy();
    // A child ended by an exception still counts as completed: the error was logged above and is
    // not rethrown into the parent, which carries on.
    if (!completed || !parent)
        return;
    Entry* p = find(parent);
    if (!p || !p->handle || p->stopped)
        return;
    p->handle.promise().wait = WaitKind::None;
    if (!p->running)
        resume(std::size_t(p - m_entries.data()));
}

void RoutineScheduler::stop(RoutineHandle handle) {
    Entry* e = find(handle.id);
    if (!e || !e->handle)
        return;
    e->stopped = true;
    // Children belong to the routine that awaits them.
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].parent == handle.id && m_entries[i].handle)
            stop({m_entries[i].id});
    // Stopping children can run destructors that start routines and move the vector, so the
    // pointer is fetched again.
    e = find(handle.id);
    if (!e->running)
        finish(std::size_t(e - m_entries.data()));
}

void RoutineScheduler::stopAll(const Component* owner) {
    for (std::size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].owner == owner && m_entries[i].handle && !m_entries[i].stopped)
            stop({m_entries[i].id});
}

bool RoutineScheduler::running(RoutineHandle handle) const {
    const Entry* e = find(handle.id);
    return e && e->handle && !e->stopped;
}

std::size_t RoutineScheduler::count() const {
    return std::size_t(std::count_if(m_entries.begin(), m_entries.end(),
                                     [](const Entry& e) { return e.handle && !e.stopped; }));
}

RoutineScheduler::Entry* RoutineScheduler::find(std::uint64_t id) {
    for (auto& e : m_entries)
        if (e.id == id)
            return &e;
    return nullptr;
}

const RoutineScheduler::Entry* RoutineScheduler::find(std::uint64_t id) const {
    return const_cast<RoutineScheduler*>(this)->find(id);
}

template <class Pred> void RoutineScheduler::resumeWhere(Pred&& ready) {
    // Fixed up front, so routines started during this pass are not visited by it.
    std::size_t n = m_entries.size();
    for (std::size_t i = 0; i < n && i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (!e.handle || e.stopped || e.running)
            continue;
        if (e.ownerLife && !e.ownerLife->alive) {
            e.stopped = true;
            finish(i);
            continue;
        }
        if (ready(e.handle.promise()))
            resume(i);
    }
}

void RoutineScheduler::afterFixedStep() {
    ++m_fixedPasses;
    resumeWhere([&](const Routine::promise_type& p) {
        return p.wait == WaitKind::FixedStep && p.waitFrame < std::int64_t(m_fixedPasses);
    });
}

void RoutineScheduler::afterUpdate() {
    const std::int64_t frame = m_time.frameCount();
    std::size_t n = m_invokes.size();
    for (std::size_t i = 0; i < n; ++i) {
        Invoke& inv = m_invokes[i];
        if (inv.cancelled)
            continue;
        if (inv.ownerLife && !inv.ownerLife->alive) {
            inv.cancelled = true;
            continue;
        }
        bool due = inv.dueFrame > 0 ? frame >= inv.dueFrame : m_time.time() >= inv.due;
        if (!due)
            continue;
        // State moves on before the call, so pending() is already false inside a one-shot's own
        // function. A repeat counts from its due time and fires at most once a pass: due 1.0, rate
        // 0.1, time 1.35 fires now and leaves 1.1 for the next pass.
        if (inv.repeat)
            inv.due += inv.rate;
        else
            inv.cancelled = true;
        // Copied: the call may add invokes and move the vector.
        auto fn = inv.fn;
        fn();
    }

    resumeWhere([&](Routine::promise_type& p) {
        if (p.waitFrame >= frame)
            return false;
        switch (p.wait) {
        case WaitKind::NextFrame:
            return true;
        case WaitKind::ScaledSeconds:
            return m_time.time() >= p.waitUntil;
        case WaitKind::RealSeconds:
            return m_time.unscaledTime() >= p.waitUntil;
        case WaitKind::Until:
            // An empty condition never holds.
            return p.condition && p.condition();
        default:
            return false;
        }
    });
}

void RoutineScheduler::endOfFrame() {
    ++m_endPasses;
    resumeWhere([&](const Routine::promise_type& p) {
        return p.wait == WaitKind::EndOfFrame && p.waitFrame < std::int64_t(m_endPasses);
    });
}

void RoutineScheduler::collect() {
    std::erase_if(m_entries, [](const Entry& e) { return !e.handle; });
    std::erase_if(m_invokes, [](const Invoke& i) { return i.cancelled; });
}

InvokeHandle RoutineScheduler::invoke(Component* owner, std::function<void()> fn, double delay, double rate,
                                      bool repeat) {
    std::uint64_t id = m_nextId++;
    // A repeat rate of zero would fire every pass forever; one frame apart is the closest sane reading.
    double safeRate = rate > 0 ? rate : 1e-6;
    m_invokes.push_back({id, owner, owner ? owner->lifeToken() : nullptr, std::move(fn), m_time.time() + delay,
                         safeRate, repeat, 0});
    return {id};
}

InvokeHandle RoutineScheduler::invokeAfterFrames(Component* owner, std::function<void()> fn, int frames) {
    std::uint64_t id = m_nextId++;
    // The minimum of one frame keeps the call out of the current frame: 3 frames asked for in
    // frame 10 fires in frame 13, and 0 is treated as 1.
    m_invokes.push_back({id, owner, owner ? owner->lifeToken() : nullptr, std::move(fn), 0, 0, false,
                         m_time.frameCount() + std::max(frames, 1)});
    return {id};
}

// Only marks the invoke, so it may be called from inside an invoke while afterUpdate() walks the
// list.
void RoutineScheduler::cancel(InvokeHandle handle) {
    for (auto& inv : m_invokes)
        if (inv.id == handle.id)
            inv.cancelled = true;
}

void RoutineScheduler::cancelAll(const Component* owner) {
    for (auto& inv : m_invokes)
        if (inv.owner == owner)
            inv.cancelled = true;
}

bool RoutineScheduler::pending(InvokeHandle handle) const {
    for (const auto& inv : m_invokes)
        if (inv.id == handle.id)
            return !inv.cancelled;
    return false;
}

} // namespace engine
