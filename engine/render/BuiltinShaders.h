#pragma once

#include "engine/render/Shader.h"

#include <memory>
#include <vector>

namespace engine {

/// The engine's own shaders, registered in the shader library at first use.
std::vector<std::shared_ptr<const Shader>> builtinShaders();

} // namespace engine
