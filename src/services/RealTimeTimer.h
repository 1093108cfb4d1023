#pragma once

#include <functional>

namespace engine {
class Engine;
} // namespace engine

/// Timers of the outside services on the engine's real (unscaled) clock, so they also run while
/// a window pauses the game; their actions run on the main thread. They belong to no scene.
namespace RealTimeTimer {
/// Runs action once after `seconds`.
void After(engine::Engine& engine, float seconds, std::function<void()> action);
/// Runs action every `period` seconds for the rest of the run.
void Every(engine::Engine& engine, float period, std::function<void()> action);
} // namespace RealTimeTimer
