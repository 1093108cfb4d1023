/*
 * Finds out by drawing whether a texture can be read in a vertex program. Awake makes a test
 * texture if none is set, and Probe draws it on a quad into an off-screen target and reads the
 * first pixel back. Matches then compares that pixel with testColor, and the outcome is kept in
 * vertexFetchAllowed and logged. The probe shader stays in the shader library, so later probes
 * reuse it.
 */
#include "environment/VertexFetchChecker.h"

#include "environment/GraphicsInfo.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

#include <glm/gtc/matrix_transform.hpp>

namespace {

constexpr const char* kShaderName = "Hidden/VertexFetchChecker";

// The colour comes from a texture read in the vertex program only: where such reads fail the
// picture stays the clear colour, black.
const char* kVertex = R"(
layout(location = 0) in vec3 a_Position;
uniform mat4 u_Model;
uniform mat4 u_View;
uniform mat4 u_Projection;
uniform sampler2D _MainTex;
out vec4 v_Fetched;
void main() {
    v_Fetched = textureLod(_MainTex, vec2(0.5), 0.0);
    gl_Position = u_Projection * u_View * u_Model * vec4(a_Position, 1.0);
}
)";

const char* kFragment = R"(
in vec4 v_Fetched;
out vec4 o_Color;
void main() {
    o_Color = v_Fetched;
}
)";

std::shared_ptr<const engine::Shader> probeShader() {
    if (auto found = engine::ShaderLibrary::find(kShaderName)) return found;
    engine::RenderState state;
    state.cull = engine::CullMode::None;
    state.depthTest = false;
    auto made =
        std::make_shared<engine::Shader>(kShaderName, kVertex, kFragment, std::vector<std::string>{}, state);
    engine::ShaderLibrary::add(made);
    return made;
}

std::uint8_t channel(float v) {
    // The added 0.5 rounds to nearest, and 1.0 still fits the byte: 255.5 is cut to 255.
    return std::uint8_t(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

} // namespace

bool VertexFetchChecker::Matches(const glm::vec4& a, const glm::vec4& b) {
    const glm::vec4 d = a - b;
    // The differences add up over the four channels. One channel alone may be 8 steps off, (8 /
    // 255)² = 0.00098, but not 9, which gives 0.00125.
    return glm::dot(d, d) < kTolerance;
}

bool VertexFetchChecker::Probe(engine::Renderer& renderer, std::shared_ptr<const engine::Texture> heightMap,
                               glm::vec4& drawn) {
    if (!heightMap) return false;
    const auto shader = probeShader();
    // A picture of the map's size, as the map would be copied.
    engine::RenderTexture target(heightMap->image().width, heightMap->image().height, 0);
    engine::Material material(shader, kShaderName);
    // The pointer is moved away only here, after the target has taken its size from the map.
    material.setTexture("_MainTex", std::move(heightMap));
    const auto quad = engine::PrimitiveMeshes::quad();

    engine::CameraPass pass;
    pass.target = &target;
    pass.viewport = {0, 0, target.width(), target.height()};
    pass.clear = engine::CameraClearFlags::SolidColor;
    pass.clearColor = {0, 0, 0, 1};
    engine::DrawCall call;
    // The call holds plain pointers, so quad, material and shader have to live until the draw is
    // done; the locals above see to that.
    call.mesh = quad.get();
    call.material = &material;
    call.shader = shader.get();
    call.model = glm::scale(glm::mat4(1), glm::vec3(2, 2, 1)); // the quad over the whole picture

    engine::RenderBackend& backend = renderer.backend();
    backend.beginPass(pass);
    backend.draw(call);
    backend.endPass();
    const engine::Image picture = backend.readPixels(&target);
    if (picture.rgba.size() < 4) return false;
    // One pixel is enough: the vertex program reads the same point of the texture for each corner,
    // so the quad has a single colour.
    drawn = glm::vec4(picture.rgba[0], picture.rgba[1], picture.rgba[2], picture.rgba[3]) / 255.0f;
    return true;
}

void VertexFetchChecker::Awake() {
    engine::Renderer* renderer = engine().system<engine::Renderer>();
    // Without a renderer nothing is tested and vertexFetchAllowed keeps its value, false by
    // default.
    if (!renderer) return;
    if (!heightMap) {
        engine::Image image{2, 2, {}};
        // Four equal texels, so the read at the centre gives testColor however the texture is
        // filtered. A map set from outside has to show testColor at its centre to pass.
        for (int i = 0; i < 4; ++i)
            for (float c : {testColor.r, testColor.g, testColor.b, testColor.a})
                image.rgba.push_back(channel(c));
        heightMap = std::make_shared<engine::Texture>(std::move(image), "VertexFetchProbe");
    }
    glm::vec4 drawn;
    // If the probe draws nothing, pixelColor keeps its old value. Its default, opaque black, does
    // not match the default red, so that counts as not working. A testColor close to black could
    // not tell failure from success.
    if (Probe(*renderer, heightMap, drawn)) pixelColor = drawn;
    vertexFetchAllowed = Matches(pixelColor, testColor);
    engine::Log::info("VertexFetchChecker: vertex texture units {}, vertex fetching {}",
                      GraphicsInfo::Instance().GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS,
                      vertexFetchAllowed ? "works" : "does not work");
}
