/*
 * Wraps an Engine so that tests drive its time by hand. The stepping helpers all come down to
 * step, which moves the manual clock and runs one frame, and they differ in when they stop.
 */
#include "engine/testing/Harness.h"

#include <cstdlib>
#include <random>

namespace engine::testing {

namespace fs = std::filesystem;

Harness::Harness() : Harness(Options{}) {}

// The device time is read from m_options, not from the moved-from parameter; m_options is declared
// first and so is ready.
Harness::Harness(Options options) : m_options(std::move(options)), m_deviceTime(m_options.deviceTime) {
    if (m_options.dataDir.empty()) {
        std::random_device rd;
        m_dataDir = fs::temp_directory_path() / ("tessarine-test-" + std::to_string(rd()) + std::to_string(rd()));
        m_ownsDataDir = true;
    } else {
        m_dataDir = m_options.dataDir;
    }
    EngineConfig config;
    config.dataDir = m_dataDir;
    config.assetDir = m_options.assetDir;
    config.seed = m_options.seed;
    config.headless = true;
    // The engine gets pointers to members of this harness, which are declared before m_engine and
    // so outlive it.
    config.clock = &m_clock;
    config.deviceTime = &m_deviceTime;
    config.systemLanguage = m_options.systemLanguage;
    m_engine = std::make_unique<Engine>(config);
}

Harness::~Harness() {
    // The engine goes first, so it is gone before its data folder is deleted.
    m_engine.reset();
    if (m_ownsDataDir) {
        std::error_code ec;
        fs::remove_all(m_dataDir, ec);
    }
}

void Harness::step(double dt) {
    m_clock.advance(dt);
    m_engine->frame();
}

void Harness::frames(int count, double dt) {
    for (int i = 0; i < count; ++i)
        step(dt);
}

void Harness::runRealSeconds(double seconds) {
    // The tiny slack absorbs rounding: sums of 1/60 can end just short of the target, which would
    // cost an extra frame.
    double end = m_engine->time().unscaledTime() + seconds - 1e-9;
    while (m_engine->time().unscaledTime() < end)
        step();
}

bool Harness::runScaledSeconds(double seconds, int maxFrames) {
    double end = m_engine->time().time() + seconds - 1e-9;
    for (int i = 0; i < maxFrames; ++i) {
        if (m_engine->time().time() >= end)
            return true;
        step();
    }
    // Checked once more so that the last permitted frame counts.
    return m_engine->time().time() >= end;
}

bool Harness::loadScene(const std::string& name, LoadSceneMode mode) {
    auto op = m_engine->scenes().loadSceneAsync(name, mode);
    if (!op)
        return false;
    return runUntil([&] { return op->isDone(); }, 10000);
}

} // namespace engine::testing
