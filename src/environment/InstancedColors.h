#pragma once

#include "engine/objects/Component.h"
#include "engine/render/ShaderProperties.h"

#include <glm/glm.hpp>

/// Gives the active renderers below an object three colours that stand in for the red, green and
/// blue of their vertex colours ("_OverwrittenVertexColorR", "G", "B"), so one mesh and material
/// serve objects of different colourings.
class InstancedColors : public engine::Component {
public:
    engine::ShaderProperties props;
    glm::vec4 ColorForVertexR{1}, ColorForVertexG{1}, ColorForVertexB{1};

    void Start() override;
};
