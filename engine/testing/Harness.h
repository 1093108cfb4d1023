#pragma once

#include "engine/app/Engine.h"
#include "engine/scenes/SceneManager.h"

#include <filesystem>
#include <memory>
#include <string>

namespace engine::testing {

/// A headless engine for tests: a stepped clock, a seeded random source, a fixed device date
/// and a fresh data folder that is removed afterwards.
class Harness {
public:
    struct Options {
        std::uint64_t seed = 1;
        /// Seconds per frame when stepping by time.
        double frameSeconds = 1.0 / 60.0;
        /// Device UTC time at start (2026-01-01 12:00 UTC by default).
        DeviceTime::TimePoint deviceTime = DeviceTime::TimePoint(std::chrono::seconds(1767268800));
        std::filesystem::path assetDir; ///< empty: the game's own assets
        std::filesystem::path dataDir;  ///< empty: a new temporary folder, removed at the end
        SystemLanguage systemLanguage = SystemLanguage::English;
    };

    Harness();
    explicit Harness(Options options);
    ~Harness();

    Engine& engine() { return *m_engine; }
    Engine* operator->() { return m_engine.get(); }
    ManualClock& clock() { return m_clock; }
    FixedDeviceTime& deviceTime() { return m_deviceTime; }
    const std::filesystem::path& dataDir() const { return m_dataDir; }

    /// One frame after dt seconds of real (unscaled) time.
    void step(double dt);
    void step() { step(m_options.frameSeconds); }
    void frames(int count, double dt);
    void frames(int count) { frames(count, m_options.frameSeconds); }
    /// Frames until that much unscaled time has passed.
    void runRealSeconds(double seconds);
    /// Frames until that much scaled game time has passed (fails if the time scale is 0).
    bool runScaledSeconds(double seconds, int maxFrames = 1000000);
    /// Frames until the condition holds; false after maxFrames.
    template <class Pred> bool runUntil(Pred&& done, int maxFrames = 100000) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done())
                return true;
            step();
        }
        return done();
    }
    /// Loads a registered scene and steps until it is in.
    bool loadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

private:
    Options m_options;
    ManualClock m_clock;
    FixedDeviceTime m_deviceTime;
    std::filesystem::path m_dataDir;
    bool m_ownsDataDir = false;
    std::unique_ptr<Engine> m_engine;
};

} // namespace engine::testing
