#pragma once

#include "engine/app/EngineSystem.h"
#include "engine/reactive/Disposable.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

class Component;

/// Streams driven by the frame, before the components' Update: every frame, and intervals and
/// timers on scaled game time (standing still at time scale 0) or unscaled time. Each
/// subscription is a disposable; one made during a delivery starts with the next frame.
class FrameStreams : public EngineSystem {
public:
    enum class Clock { Scaled, Unscaled };

    explicit FrameStreams(Engine& engine) : m_engine(engine) {}
    static FrameStreams& of(Engine& engine);

    /// fn(frame count) once a frame.
    Disposable everyUpdate(std::function<void(std::int64_t)> fn);
    /// fn(0), fn(1), ... once per period.
    Disposable interval(float periodSeconds, std::function<void(std::int64_t)> fn,
                        Clock clock = Clock::Scaled);
    /// fn once after the delay.
    Disposable timer(float dueSeconds, std::function<void()> fn, Clock clock = Clock::Scaled);

    void beginFrame(Engine& engine) override;
    std::size_t count() const;

    /// Most deliveries one interval makes in one frame after a long stall.
    static constexpr int kMaxCatchUp = 8;

private:
    struct Entry {
        std::uint64_t id = 0; // given by add()
        std::function<void(std::int64_t)> fn;
        float period = 0; // 0: every frame
        float elapsed = 0;
        std::int64_t emitted = 0;
        Clock clock = Clock::Scaled;
        bool once = false;
        bool disposed = false;
    };
    Disposable add(Entry e);

    Engine& m_engine;
    std::vector<std::unique_ptr<Entry>> m_entries;
    std::uint64_t m_nextId = 1;
    bool m_delivering = false;
    std::vector<std::unique_ptr<Entry>> m_added;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

/// Ends disposables when the object it sits on is destroyed.
Disposable& addTo(Disposable& d, Component& owner);

} // namespace engine
