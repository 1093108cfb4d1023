#pragma once

/// The island's sky, water, fog and tint shaders, added to the engine's shader library under
/// "Environment/Sky", "Environment/Water", "Environment/ScreenSpaceFog" and "Environment/Tint".
/// Idempotent.
namespace EnvironmentShaders {
void Register();
}
