#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class RoutineScheduler;

struct RoutineHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

struct InvokeHandle {
    std::uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    friend bool operator==(InvokeHandle, InvokeHandle) = default;
};

/// What a suspended routine waits for.
enum class WaitKind { None, NextFrame, EndOfFrame, FixedStep, ScaledSeconds, RealSeconds, Until, Child };

/// A resumable routine: a coroutine that awaits frames, fixed steps, seconds or conditions.
/// Write `Routine fade() { ...; co_await nextFrame(); ... }` and start it with
/// Component::startRoutine. Awaiting another Routine runs it to its end first.
class Routine {
public:
    struct promise_type {
        RoutineScheduler* scheduler = nullptr;
        std::uint64_t id = 0;
        WaitKind wait = WaitKind::None;
        std::int64_t waitFrame = 0;
        double waitUntil = 0;
        std::function<bool()> condition;
        std::uint64_t child = 0;
        std::exception_ptr error;

        Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : m_handle(h) {}
    Routine(Routine&& o) noexcept : m_handle(std::exchange(o.m_handle, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (m_handle)
                m_handle.destroy();
            m_handle = std::exchange(o.m_handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (m_handle)
            m_handle.destroy();
    }

    Handle release() { return std::exchange(m_handle, {}); }
    bool valid() const { return bool(m_handle); }

    // Awaiting a routine from inside another runs it as a child.
    bool await_ready() const noexcept { return !m_handle; }
    bool await_suspend(Handle parent);
    void await_resume() const noexcept {}

private:
    Handle m_handle;
};

namespace detail {
struct WaitAwaiter {
    WaitKind kind;
    double amount = 0;
    std::function<bool()> condition;
    bool await_ready() const noexcept { return false; }
    bool await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
};
} // namespace detail

/// Resumes on the next frame, after Update.
inline detail::WaitAwaiter nextFrame() { return {WaitKind::NextFrame, 0, {}}; }
/// Resumes at the end of this frame, after everything else has run.
inline detail::WaitAwaiter endOfFrame() { return {WaitKind::EndOfFrame, 0, {}}; }
/// Resumes after the next fixed step.
inline detail::WaitAwaiter nextFixedStep() { return {WaitKind::FixedStep, 0, {}}; }
/// Resumes once that many seconds of scaled time have passed (never while the time scale is 0).
inline detail::WaitAwaiter waitSeconds(float seconds) { return {WaitKind::ScaledSeconds, seconds, {}}; }
/// Resumes once that many seconds of unscaled time have passed.
inline detail::WaitAwaiter waitRealSeconds(float seconds) { return {WaitKind::RealSeconds, seconds, {}}; }
/// Resumes on the first frame the condition holds (checked once a frame, after Update).
inline detail::WaitAwaiter waitUntil(std::function<bool()> condition) {
    return {WaitKind::Until, 0, std::move(condition)};
}

} // namespace engine
