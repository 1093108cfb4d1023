#pragma once

namespace engine {
class Engine;
class Input;
} // namespace engine

/// Registers the game's scenes with the engine: "Boot" (data check), "Logo", "SceneLoader",
/// "Menu" and the menu's interface scenes, and lets layouts use the game's interface components. Each builds
/// its objects and reads its interface layout from ui/<scene name> when one is shipped.
void registerGameScenes(engine::Engine& engine, engine::Input* input);

/// The scene a run starts in.
inline constexpr const char* kFirstScene = "Boot";
