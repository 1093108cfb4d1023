#pragma once

#include "engine/objects/Object.h"
#include "engine/routines/Routine.h"

#include <memory>
#include <vector>

namespace engine {

class Time;
class Component;

/// Runs the routines and delayed calls of every component. Owned by the engine, driven once per
/// phase of the frame.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : m_time(time) {}
    ~RoutineScheduler();

    RoutineHandle start(Component* owner, Routine routine);
    void stop(RoutineHandle handle);
    void stopAll(const Component* owner);
    bool running(RoutineHandle handle) const;
    std::size_t count() const;

    InvokeHandle invoke(Component* owner, std::function<void()> fn, double delay, double rate, bool repeat);
    InvokeHandle invokeAfterFrames(Component* owner, std::function<void()> fn, int frames);
    void cancel(InvokeHandle handle);
    void cancelAll(const Component* owner);
    bool pending(InvokeHandle handle) const;

    /// Frame phases, in the order the engine calls them.
    void afterFixedStep();
    void afterUpdate(); // invokes, then routines waiting frames, seconds or conditions
    void endOfFrame();
    /// Frees finished and stopped routines; called once the frame is over.
    void collect();

    // Used by the awaiters.
    const Time& time() const { return m_time; }
    bool startChild(Routine::Handle parent, Routine child);
    void noteSuspended(Routine::promise_type& promise);

private:
    struct Entry {
        std::uint64_t id;
        Routine::Handle handle;
        Component* owner;
        std::shared_ptr<LifeToken> ownerLife;
        std::uint64_t parent = 0; // a child's parent, resumed when the child ends
        bool stopped = false;
        bool running = false;
    };
    struct Invoke {
        std::uint64_t id;
        Component* owner;
        std::shared_ptr<LifeToken> ownerLife;
        std::function<void()> fn;
        double due;
        double rate;
        bool repeat;
        std::int64_t dueFrame; // >0: a frame-count invoke
        bool cancelled = false;
    };

    void resume(std::size_t index);
    void finish(std::size_t index);
    Entry* find(std::uint64_t id);
    const Entry* find(std::uint64_t id) const;
    template <class Pred> void resumeWhere(Pred&& ready);

    const Time& m_time;
    std::uint64_t m_nextId = 1;
    std::vector<Entry> m_entries;
    std::vector<Invoke> m_invokes;
    std::uint64_t m_fixedPasses = 0;
    std::uint64_t m_endPasses = 0;
};

} // namespace engine
