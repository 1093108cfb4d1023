/*
 * Keeps a list of callbacks and runs them from beginFrame, either once a frame or when accumulated
 * time reaches a period. The public calls fill an Entry and pass it to add(), whose handle only
 * flags the entry as disposed. beginFrame delivers first, then erases flagged entries, then takes
 * in those added meanwhile, so the main list keeps its entries and order while callbacks run.
 */
#include "engine/reactive/FrameStreams.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/reactive/CompositeDisposable.h"

namespace engine {

namespace {
/// Holds the disposables tied to its object's life.
class DisposeOnDestroy : public Component {
public:
    CompositeDisposable disposables;
    void OnDestroy() override { disposables.dispose(); }
};
} // namespace

// The first call for an object adds the hidden holder component; later calls share it, whichever
// component is the owner.
Disposable& addTo(Disposable& d, Component& owner) {
    auto* holder = owner.gameObject().getComponent<DisposeOnDestroy>();
    if (!holder) holder = owner.gameObject().addComponent<DisposeOnDestroy>();
    holder->disposables.add(d);
    return d;
}

FrameStreams& FrameStreams::of(Engine& engine) {
    if (auto* s = engine.system<FrameStreams>()) return *s;
    engine.addSystem(std::make_unique<FrameStreams>(engine));
    return *engine.system<FrameStreams>();
}

Disposable FrameStreams::add(Entry e) {
    e.id = m_nextId++;
    const std::uint64_t id = e.id;
    (m_delivering ? m_added : m_entries).push_back(std::make_unique<Entry>(std::move(e)));
    // The handle may outlive the engine: it checks the streams still exist before reaching in.
    std::weak_ptr<bool> alive = m_alive;
    // Only sets a flag, so a callback can dispose its own entry without destroying the function
    // that is running.
    return Disposable::create([this, id, alive] {
        if (alive.expired()) return;
        for (auto* list : {&m_entries, &m_added})
            for (auto& entry : *list)
                if (entry->id == id) entry->disposed = true;
    });
}

Disposable FrameStreams::everyUpdate(std::function<void(std::int64_t)> fn) {
    Entry e;
    e.fn = std::move(fn);
    return add(std::move(e));
}

Disposable FrameStreams::interval(float period, std::function<void(std::int64_t)> fn, Clock clock) {
    Entry e;
    e.fn = std::move(fn);
    // Zero or less becomes 0, which beginFrame runs every frame with the frame count instead of 0,
    // 1, 2.
    e.period = period > 0 ? period : 0;
    e.clock = clock;
    return add(std::move(e));
}

Disposable FrameStreams::timer(float due, std::function<void()> fn, Clock clock) {
    Entry e;
    e.fn = [fn = std::move(fn)](std::int64_t) { fn(); };
    // A due time of 0 still waits for the next beginFrame, where elapsed >= 0 holds even at time
    // scale 0.
    e.period = due > 0 ? due : 0;
    e.clock = clock;
    e.once = true;
    return add(std::move(e));
}

std::size_t FrameStreams::count() const {
    std::size_t n = 0;
    for (auto* list : {&m_entries, &m_added})
        for (const auto& e : *list)
            n += e->disposed ? 0 : 1;
    return n;
}

void FrameStreams::beginFrame(Engine& engine) {
    const float scaled = engine.time().deltaTime(), unscaled = engine.time().unscaledDeltaTime();
    const std::int64_t frame = engine.time().frameCount();
    m_delivering = true;
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        Entry& e = *m_entries[i];
        if (e.disposed) continue;
        if (e.period <= 0 && !e.once) {
            e.fn(frame);
            continue;
        }
        e.elapsed += e.clock == Clock::Scaled ? scaled : unscaled;
        // Rechecks disposed because the callback may end its own entry between two catch-up
        // deliveries.
        for (int k = 0; k < kMaxCatchUp && !e.disposed && e.elapsed >= e.period; ++k) {
            e.elapsed -= e.period;
            e.fn(e.emitted++);
            if (e.once) e.disposed = true;
            if (e.period <= 0) break;
        }
        // With period 0.1 and a 2 second stall, eight deliveries leave about 1.2 seconds, which
        // are dropped here.
        if (e.elapsed >= e.period && e.period > 0)
            e.elapsed = 0; // after a stall, do not flood the following frames
    }
    m_delivering = false;
    std::erase_if(m_entries, [](const std::unique_ptr<Entry>& e) { return e->disposed; });
    // An entry disposed while waiting is moved too; the next frame skips it and then erases it.
    for (auto& e : m_added)
        m_entries.push_back(std::move(e));
    m_added.clear();
}

} // namespace engine
