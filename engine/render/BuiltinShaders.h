#pragma once

#include "engine/render/Shader.h"

#include <memory>
#include <vector>

namespace engine {

/// The engine's own shaders, registered in the shader library at first use.
std::vector<std::shared_ptr<const Shader>> builtinShaders();

/// GLSL the engine's shaders share, for shaders of the game to include: applyFog(colour,
/// distance), the linear fog of u_FogColor and u_FogRange under the FOG_LINEAR keyword; and the
/// sky's vertex program, a unit cube around the camera at the far plane giving v_Direction.
const char* fogSource();
const char* skyVertexSource();

} // namespace engine
