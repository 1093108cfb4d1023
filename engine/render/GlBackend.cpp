/*
 * Draws camera passes, skies, meshes, particles and the interface with OpenGL, and keeps the GL
 * objects behind engine resources. A frame runs from beginFrame(), which frees what was released,
 * through passes of beginPass(), draws and endPass(), then drawUi() and endFrame(), which
 * presents. A draw picks a program variant by keyword mask, sets fixed state and uniforms from the
 * current pass, then issues the call. Programs, meshes, textures and targets are made on first use
 * and cached by id; meshes and textures are uploaded again when their version changes. GL work
 * needs the context current on the calling thread.
 */
#include "engine/render/GlBackend.h"

#include "engine/log/Log.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderTexture.h"

#include <GL/glew.h>

#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

// Turns positions in screen units into clip space with the origin at the bottom left: on a screen
// 1920 wide, x = 0 gives -1, 960 gives 0 and 1920 gives 1.
const char* kUiVertex = R"(#version 330 core
layout(location = 0) in vec2 a_Position;
layout(location = 1) in vec2 a_Uv;
layout(location = 2) in vec4 a_Color;
uniform vec2 u_Screen;
out vec2 v_Uv;
out vec4 v_Color;
void main() {
    v_Uv = a_Uv;
    v_Color = a_Color;
    gl_Position = vec4(a_Position / u_Screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* kUiFragment = R"(#version 330 core
in vec2 v_Uv;
in vec4 v_Color;
uniform sampler2D u_Texture;
out vec4 o_Color;
void main() { o_Color = texture(u_Texture, v_Uv) * v_Color; }
)";

// Returns 0 after logging the driver's message when the source does not compile. On success the
// caller owns the shader object and must delete it.
unsigned compile(GLenum kind, const std::string& source, const std::string& name) {
    unsigned s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048] = {};
        glGetShaderInfoLog(s, sizeof log - 1, nullptr, log);
        Log::error("shader '{}' ({}) does not compile: {}", name,
                   kind == GL_VERTEX_SHADER ? "vertex" : "fragment", log);
        glDeleteShader(s);
        return 0;
    }
    return s;
}

// Both stages are compiled even if the first fails, so one run reports the errors of both. Returns
// 0 on any failure; otherwise the caller owns the program.
unsigned link(const std::string& vertex, const std::string& fragment, const std::string& name) {
    unsigned vs = compile(GL_VERTEX_SHADER, vertex, name);
    unsigned fs = compile(GL_FRAGMENT_SHADER, fragment, name);
    unsigned p = 0;
    if (vs && fs) {
        p = glCreateProgram();
        glAttachShader(p, vs);
        glAttachShader(p, fs);
        glLinkProgram(p);
        GLint ok = 0;
        glGetProgramiv(p, GL_LINK_STATUS, &ok);
        if (!ok) {
            char log[2048] = {};
            glGetProgramInfoLog(p, sizeof log - 1, nullptr, log);
            Log::error("shader '{}' does not link: {}", name, log);
            glDeleteProgram(p);
            p = 0;
        }
    }
    // A linked program keeps what it needs, so the stage objects can go. GL only marks an attached
    // shader for deletion and frees it together with the program.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return p;
}

// Leaves the new texture bound to the active texture unit, so callers must choose the unit first
// if other bindings matter. The caller owns the returned name.
unsigned createTexture(const Image& image, bool bilinear, bool repeat, GLint format = GL_RGBA8) {
    unsigned t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // An image without pixels passes null, which allocates storage with undefined contents;
    // target() uses this for its colour texture. Sizes are raised to 1, so an empty image still
    // gives a complete texture.
    glTexImage2D(GL_TEXTURE_2D, 0, format, std::max(image.width, 1), std::max(image.height, 1), 0, GL_RGBA,
                 GL_UNSIGNED_BYTE, image.rgba.empty() ? nullptr : image.rgba.data());
    // No mip levels are uploaded, so the minifying filter must be one that does not use them. GL's
    // default does, and would leave the texture incomplete.
    GLint filter = bilinear ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    GLint wrap = repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return t;
}

} // namespace

// Makes GL calls throughout, so the context must be current and the GL functions loaded before
// this runs.
GlBackend::GlBackend(std::function<void()> present) : m_present(std::move(present)) {
    GpuResource::setListener(this);
    m_skyCube = PrimitiveMeshes::cube();
    const std::uint8_t white[4] = {255, 255, 255, 255};
    // A single white texel stands in wherever a texture is missing: multiplying by it leaves the
    // other colours unchanged.
    m_white = createTexture(Image{1, 1, {white, white + 4}}, false, true);

    m_uiProgram = link(kUiVertex, kUiFragment, "interface");
    // GL ignores writes to location -1, and drawUi() returns early when the program is 0, so a
    // failed link costs only the interface.
    m_uiScreenLocation = m_uiProgram ? glGetUniformLocation(m_uiProgram, "u_Screen") : -1;
    m_uiTextureLocation = m_uiProgram ? glGetUniformLocation(m_uiProgram, "u_Texture") : -1;
    glGenVertexArrays(1, &m_uiVao);
    glGenBuffers(1, &m_uiVbo);
    glGenBuffers(1, &m_uiIbo);
    glBindVertexArray(m_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiVbo);
    // The index buffer binding is stored in the vertex array, so it must be made while that array
    // is bound. The GL_ARRAY_BUFFER binding is not stored there, which is why drawUi() binds the
    // vertex buffer again before filling it.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_uiIbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, position));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), (void*)offsetof(UiVertex, uv));
    glEnableVertexAttribArray(2);
    // Colour is four bytes, normalised on fetch: 255 reads as 1.0 in the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(UiVertex),
                          (void*)offsetof(UiVertex, colour));
    glBindVertexArray(0);

    // A unit quad centred on the origin. The particle shader scales it by the particle's size and
    // adds 0.5 to get uv from 0 to 1.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, 0.5f, 0.5f, -0.5f, 0.5f};
    const std::uint32_t quad[] = {0, 1, 2, 0, 2, 3};
    glGenVertexArrays(1, &m_particleVao);
    glGenBuffers(1, &m_particleQuad);
    glGenBuffers(1, &m_particleIbo);
    glGenBuffers(1, &m_particleInstances);
    glBindVertexArray(m_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_particleQuad);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, m_particleIbo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, sizeof quad, quad, GL_STATIC_DRAW);
    // Each glVertexAttribPointer call records the buffer bound at that moment, so the instance
    // buffer is bound after the corner attribute is set and before the two below.
    glBindBuffer(GL_ARRAY_BUFFER, m_particleInstances);
    glEnableVertexAttribArray(4);
    // One instance is 8 floats, 32 bytes: position and size in the first four, colour in the next
    // four from byte 16.
    glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), nullptr);
    // A divisor of 1 steps the attribute once per particle instead of once per corner.
    glVertexAttribDivisor(4, 1);
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, 8 * sizeof(float), (void*)(4 * sizeof(float)));
    glVertexAttribDivisor(5, 1);
    glBindVertexArray(0);
}

// Deletes GL objects, so the context must still be current here.
GlBackend::~GlBackend() {
    // Detached first, so that resources released from now on no longer report to an object being
    // torn down.
    GpuResource::setListener(nullptr);
    for (auto& [k, p] : m_programs)
        if (p.id) glDeleteProgram(p.id);
    for (auto& [k, m] : m_meshes) {
        glDeleteVertexArrays(1, &m.vao);
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
    }
    for (auto& [k, t] : m_textures)
        glDeleteTextures(1, &t.texture);
    // A target made without depth has depth 0 here, which GL ignores on deletion.
    for (auto& [k, t] : m_targets) {
        glDeleteFramebuffers(1, &t.fbo);
        glDeleteTextures(1, &t.colour);
        glDeleteRenderbuffers(1, &t.depth);
    }
    for (auto& t : m_uiTextures)
        glDeleteTextures(1, &t.texture);
    glDeleteTextures(1, &m_white);
    if (m_uiProgram) glDeleteProgram(m_uiProgram);
    glDeleteVertexArrays(1, &m_uiVao);
    glDeleteBuffers(1, &m_uiVbo);
    glDeleteBuffers(1, &m_uiIbo);
    glDeleteVertexArrays(1, &m_particleVao);
    glDeleteBuffers(1, &m_particleQuad);
    glDeleteBuffers(1, &m_particleIbo);
    glDeleteBuffers(1, &m_particleInstances);
}

// Only notes the id under the lock and makes no GL call, so a resource may be dropped on a thread
// that has no context. freeReleased() does the deleting later.
void GlBackend::gpuResourceReleased(std::uint64_t id) {
    std::lock_guard lock(m_releasedMutex);
    m_released.push_back(id);
}

// Deletes the GL objects of released resources. It runs at the start of a frame, before any draw
// of that frame uses the caches.
void GlBackend::freeReleased() {
    {
        std::lock_guard lock(m_releasedMutex);
        // Swapping keeps the lock short and leaves the callback an empty list, as m_releasing is
        // cleared at the end of each run. Both vectors keep their storage from frame to frame.
        m_releasing.swap(m_released);
    }
    // The id does not say what kind of resource it was, so each cache is asked in turn. A resource
    // that was never drawn is in none of them and is passed over.
    for (std::uint64_t id : m_releasing) {
        if (auto it = m_meshes.find(id); it != m_meshes.end()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            m_meshes.erase(it);
        } else if (auto tt = m_textures.find(id); tt != m_textures.end()) {
            glDeleteTextures(1, &tt->second.texture);
            m_textures.erase(tt);
        } else if (auto rt = m_targets.find(id); rt != m_targets.end()) {
            glDeleteFramebuffers(1, &rt->second.fbo);
            glDeleteTextures(1, &rt->second.colour);
            glDeleteRenderbuffers(1, &rt->second.depth);
            m_targets.erase(rt);
        }
    }
    m_releasing.clear();
    // Interface images are tracked by weak pointer instead of id, so their textures are dropped
    // once the last owner of the image is gone.
    for (auto it = m_uiTextures.begin(); it != m_uiTextures.end();) {
        if (it->image.expired()) {
            glDeleteTextures(1, &it->texture);
            it = m_uiTextures.erase(it);
        } else {
            ++it;
        }
    }
}

void GlBackend::beginFrame(glm::ivec2 screenSize) {
    // Kept for drawUi() and readPixels(). The floor of 1 keeps the division by screen size in the
    // interface shader valid when the window has no area.
    m_screen = glm::max(screenSize, glm::ivec2(1));
    freeReleased();
}

// Finds the framebuffer for a render texture, creating it on first use. Size, format and depth are
// read only then; the entry lasts until the resource is released.
GlBackend::GlTarget& GlBackend::target(const RenderTexture& t) {
    auto [it, fresh] = m_targets.try_emplace(t.resourceId());
    GlTarget& g = it->second;
    if (fresh) {
        // Made on first use, which can be mid-pass (sampled by a material): keep the bound target.
        GLint bound = 0;
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        glGenFramebuffers(1, &g.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, g.fbo);
        // Bilinear unless point filtering is asked for, and clamped so that sampling at an edge
        // does not bring in the opposite side.
        g.colour = createTexture(Image{t.width(), t.height(), {}}, !t.pointFiltered(), false,
                                 t.twoChannels() ? GL_RG8 : GL_RGBA8);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, g.colour, 0);
        // Without depth bits there is no depth attachment. Requests above 16 bits get 24, the rest
        // get 16.
        if (t.depthBits() > 0) {
            glGenRenderbuffers(1, &g.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, g.depth);
            glRenderbufferStorage(GL_RENDERBUFFER,
                                  t.depthBits() > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16, t.width(),
                                  t.height());
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, g.depth);
        }
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
            Log::error("render target {}x{} is incomplete", t.width(), t.height());
        glBindFramebuffer(GL_FRAMEBUFFER, GLuint(bound));
    }
    return g;
}

// Null means framebuffer 0, the window itself.
void GlBackend::bindTarget(const RenderTexture* t) {
    glBindFramebuffer(GL_FRAMEBUFFER, t ? target(*t).fbo : 0);
}

// Stores the pass, which keywordMask() and setUniforms() read for every draw that follows, so it
// must come before them. The pass is copied but its pointers are not followed, so the globals they
// name must last until the pass has been drawn.
void GlBackend::beginPass(const CameraPass& pass) {
    m_pass = pass;
    bindTarget(pass.target);
    glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
    // glClear ignores the viewport but obeys the scissor box. Without it, a camera covering half
    // the screen would wipe the other half as well.
    glEnable(GL_SCISSOR_TEST);
    glScissor(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
    GLbitfield clear = 0;
    // A skybox pass clears colour too, so the background is defined even if no sky gets drawn.
    if (pass.clear == CameraClearFlags::SolidColor || pass.clear == CameraClearFlags::Skybox) {
        glClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
        clear |= GL_COLOR_BUFFER_BIT;
    }
    if (pass.clear != CameraClearFlags::Nothing) clear |= GL_DEPTH_BUFFER_BIT;
    // Clearing obeys the write masks. A transparent draw may have left depth writes off, and the
    // depth clear would then do nothing.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    if (clear) glClear(clear);
    glDisable(GL_SCISSOR_TEST);
    // The camera's view matrix mirrors Z, which turns the winding round on screen, so clockwise
    // triangles face the viewer.
    glFrontFace(GL_CW);
}

// Gives bit i to the shader's i-th keyword when the material, the globals or, for FOG_LINEAR, the
// pass lighting turns it on. For keywords {A, FOG_LINEAR} with only fog on, the mask is 2.
// Keywords the shader does not declare are ignored and add no variants.
std::uint32_t GlBackend::keywordMask(const Shader& shader, const Material* material) const {
    std::uint32_t mask = 0;
    const auto& keys = shader.keywords();
    for (std::size_t i = 0; i < keys.size(); ++i) {
        bool on = (material && material->isKeywordEnabled(keys[i])) ||
                  (m_pass.globals.keywords && m_pass.globals.keywords->count(keys[i])) ||
                  (keys[i] == "FOG_LINEAR" && m_pass.lighting.fog);
        if (on) mask |= 1u << i;
    }
    return mask;
}

// Finds or builds the variant of a shader for a mask. The result may have id 0, so callers check
// it before drawing.
const GlBackend::Program& GlBackend::program(const Shader& shader, std::uint32_t mask) {
    auto [it, fresh] = m_programs.try_emplace({shader.id(), mask});
    if (!fresh) return it->second;
    // GLSL wants the version line ahead of everything else, so the header goes before each stage,
    // with one define per enabled keyword. Both stages get the same header and so agree on the
    // variant.
    std::string header = "#version 330 core\n";
    for (std::size_t i = 0; i < shader.keywords().size(); ++i)
        if (mask & (1u << i)) header += "#define " + shader.keywords()[i] + "\n";
    Program& p = it->second;
    p.id = link(header + shader.vertexSource(), header + shader.fragmentSource(), shader.name());
    // The failed entry stays in the cache, so a broken shader is logged once and not compiled
    // again on every draw.
    if (!p.id) return p;
    // Uniforms with these names are fed by the engine. setUniforms() handles them before it looks
    // at materials, so a material value of the same name has no effect.
    static const std::pair<const char*, Builtin> builtins[] = {
        {"u_Model", Builtin::Model},
        {"u_View", Builtin::View},
        {"u_Projection", Builtin::Projection},
        {"u_NormalMatrix", Builtin::NormalMatrix},
        {"u_CameraPosition", Builtin::CameraPosition},
        {"u_LightDirection", Builtin::LightDirection},
        {"u_LightColor", Builtin::LightColor},
        {"u_AmbientColor", Builtin::Ambient},
        {"u_FogColor", Builtin::FogColor},
        {"u_FogRange", Builtin::FogRange},
        {"u_ParticleAspect", Builtin::ParticleAspect},
        {"u_ParticleAlignment", Builtin::ParticleAlignment}};
    GLint count = 0;
    // GL lists only uniforms that the linked program really uses, so ones the compiler dropped
    // cost nothing per draw.
    glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
    int unit = 0;
    for (GLint i = 0; i < count; ++i) {
        char name[256] = {};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p.id, GLuint(i), sizeof name - 1, nullptr, &size, &type, name);
        Uniform u;
        u.name = name;
        // GL reports an array as name[0]. The suffix is cut for looking up values, while the
        // location is taken from the full reported name.
        if (auto b = u.name.find('['); b != std::string::npos) u.name.resize(b);
        u.location = glGetUniformLocation(p.id, name);
        u.type = type;
        for (const auto& [n, kind] : builtins)
            if (u.name == n) u.builtin = kind;
        // Each sampler gets its own texture unit, counted from 0 within the program, so several
        // textures can be bound at once.
        if (type == GL_SAMPLER_2D) u.unit = unit++;
        p.uniforms.push_back(std::move(u));
    }
    return p;
}

// Sets depth, culling and blending in full on each call, so a draw does not depend on what the one
// before it left behind.
void GlBackend::bindState(const RenderState& s) {
    if (s.depthTest) {
        glEnable(GL_DEPTH_TEST);
        // The sky's vertices lie at depth 1, exactly the cleared value. GL_LESS would reject them;
        // less-or-equal lets them pass where nothing nearer was drawn.
        glDepthFunc(GL_LEQUAL);
    } else {
        glDisable(GL_DEPTH_TEST);
    }
    glDepthMask(s.depthWrite ? GL_TRUE : GL_FALSE);
    if (s.cull == CullMode::None) {
        glDisable(GL_CULL_FACE);
    } else {
        glEnable(GL_CULL_FACE);
        glCullFace(s.cull == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    switch (s.blend) {
    case BlendMode::Opaque:
        glDisable(GL_BLEND);
        break;
    case BlendMode::Alpha:
        glEnable(GL_BLEND);
        // Alpha has its own factors so the target's coverage stays right. Drawing alpha 0.5 over
        // alpha 1 gives 0.5 + 1 * 0.5 = 1; using the source alpha factor there too would give 0.25
        // + 0.5 = 0.75 and leave a render texture partly see-through.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        break;
    case BlendMode::Additive:
        glEnable(GL_BLEND);
        // Adds light on top of what is there, weighted by source alpha, so the order of such draws
        // among themselves does not change the sum.
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        break;
    }
}

// Fills every active uniform of the program, which must already be in use. Engine values come
// first and skip the lookup; the others are searched by name. Block may be null, and so may
// material and particles.
void GlBackend::setUniforms(const Program& p, const Material* material, const ShaderProperties* block,
                            const Shader& shader, const glm::mat4& model, const ParticleBatch* particles) {
    const FrameLighting& l = m_pass.lighting;
    for (const Uniform& u : p.uniforms) {
        switch (u.builtin) {
        case Builtin::Model:
            glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(model));
            continue;
        case Builtin::View:
            glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(m_pass.view));
            continue;
        case Builtin::Projection:
            glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(m_pass.projection));
            continue;
        case Builtin::NormalMatrix: {
            // The inverse transpose keeps normals at right angles to the surface under uneven
            // scale: stretching x by 2 halves the normal's x part. The shader normalises the
            // result.
            glm::mat3 n = glm::transpose(glm::inverse(glm::mat3(model)));
            glUniformMatrix3fv(u.location, 1, GL_FALSE, glm::value_ptr(n));
            continue;
        }
        case Builtin::CameraPosition:
            glUniform3fv(u.location, 1, glm::value_ptr(m_pass.position));
            continue;
        case Builtin::LightDirection:
            glUniform3fv(u.location, 1, glm::value_ptr(l.lightDirection));
            continue;
        case Builtin::LightColor:
            glUniform4fv(u.location, 1, glm::value_ptr(l.lightColor));
            continue;
        case Builtin::Ambient:
            glUniform4fv(u.location, 1, glm::value_ptr(l.ambient));
            continue;
        case Builtin::FogColor:
            glUniform4fv(u.location, 1, glm::value_ptr(l.fogColor));
            continue;
        case Builtin::FogRange:
            glUniform2fv(u.location, 1, glm::value_ptr(l.fogRange));
            continue;
        case Builtin::ParticleAspect:
            // Ordinary draws have no batch and get a square aspect and camera-facing alignment.
            glUniform1f(u.location, particles ? particles->aspect : 1.f);
            continue;
        case Builtin::ParticleAlignment:
            glUniform1i(u.location, particles ? int(particles->alignment) : 0);
            continue;
        case Builtin::None:
            break;
        }
        // The narrowest source wins: the draw's own block, then the material, then the pass
        // globals, then the shader's defaults.
        const ShaderValue* v = block ? block->find(u.name) : nullptr;
        if (!v && material) v = material->properties().find(u.name);
        if (!v && m_pass.globals.values) v = m_pass.globals.values->find(u.name);
        if (!v) v = shader.defaults().find(u.name);
        if (u.type == GL_SAMPLER_2D) {
            // The unit is chosen before the texture is looked up, because a first use creates and
            // binds it on the active unit. Done the other way round, that could replace a texture
            // already bound for another sampler.
            glActiveTexture(GL_TEXTURE0 + GLenum(u.unit));
            unsigned id = m_white;
            if (const auto* t = v ? std::get_if<std::shared_ptr<const Texture>>(v) : nullptr; t && *t)
                id = texture(**t);
            // A target cannot be read while it is drawn into: it reads white then.
            else if (const auto* r = v ? std::get_if<std::shared_ptr<const RenderTexture>>(v) : nullptr;
                     r && *r && r->get() != m_pass.target)
                id = target(**r).colour;
            // Bound even after an upload, since a cached texture is not bound by the lookup.
            glBindTexture(GL_TEXTURE_2D, id);
            glUniform1i(u.location, u.unit);
            continue;
        }
        // What a uniform gets when no value is found: zeros, or the identity for a matrix. A value
        // of an unsuitable kind ends the same way.
        glm::vec4 vec(0);
        glm::mat4 mat(1);
        if (v) {
            if (const float* f = std::get_if<float>(v))
                vec = glm::vec4(*f);
            else if (const glm::vec4* g = std::get_if<glm::vec4>(v))
                vec = *g;
            else if (const glm::mat4* m = std::get_if<glm::mat4>(v))
                mat = *m;
        }
        // The declared type decides how many leading parts are sent. Integers and booleans take x
        // with its fraction cut off, so 1.9 becomes 1.
        switch (u.type) {
        case GL_FLOAT:
            glUniform1f(u.location, vec.x);
            break;
        case GL_FLOAT_VEC2:
            glUniform2fv(u.location, 1, glm::value_ptr(vec));
            break;
        case GL_FLOAT_VEC3:
            glUniform3fv(u.location, 1, glm::value_ptr(vec));
            break;
        case GL_FLOAT_VEC4:
            glUniform4fv(u.location, 1, glm::value_ptr(vec));
            break;
        case GL_INT:
        case GL_BOOL:
            glUniform1i(u.location, int(vec.x));
            break;
        case GL_FLOAT_MAT4:
            glUniformMatrix4fv(u.location, 1, GL_FALSE, glm::value_ptr(mat));
            break;
        default:
            break;
        }
    }
}

// Returns the GL copy of a mesh. Buffers and layout are made once per id, and the data is sent
// again only when the mesh's version has moved on, so a mesh that changes must change its version
// to be seen.
GlBackend::GlMesh& GlBackend::mesh(const Mesh& m) {
    auto [it, fresh] = m_meshes.try_emplace(m.resourceId());
    GlMesh& g = it->second;
    if (fresh) {
        glGenVertexArrays(1, &g.vao);
        glGenBuffers(1, &g.vbo);
        glGenBuffers(1, &g.ibo);
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        // 12 floats or 48 bytes per vertex: position at float 0, normal at 3, uv at 6 and colour
        // at 8. The copy loop below and the locations in the mesh vertex shader must follow the
        // same layout.
        const GLsizei stride = 12 * sizeof(float);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, (void*)0);
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, (void*)(3 * sizeof(float)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, (void*)(6 * sizeof(float)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, (void*)(8 * sizeof(float)));
    }
    if (g.version != m.version()) {
        // Interleaved; missing streams get neutral values (up normal, zero uv, white).
        std::vector<float>& data = m_scratch;
        // The scratch vector is shared by all meshes and keeps its capacity, so repeated uploads
        // of dynamic meshes seldom allocate.
        data.resize(m.vertexCount() * 12);
        for (std::size_t i = 0; i < m.vertexCount(); ++i) {
            float* d = &data[i * 12];
            glm::vec3 p = m.vertices()[i];
            glm::vec3 n = i < m.normals().size() ? m.normals()[i] : glm::vec3(0, 1, 0);
            glm::vec2 t = i < m.uv().size() ? m.uv()[i] : glm::vec2(0);
            glm::vec4 c = i < m.colors().size() ? m.colors()[i] : glm::vec4(1);
            std::memcpy(d, &p, sizeof p);
            std::memcpy(d + 3, &n, sizeof n);
            std::memcpy(d + 6, &t, sizeof t);
            std::memcpy(d + 8, &c, sizeof c);
        }
        GLenum usage = m.dynamic() ? GL_DYNAMIC_DRAW : GL_STATIC_DRAW;
        // Binding the vertex array also selects this mesh's index buffer. Without it, the index
        // upload below would go into whichever array was bound last.
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        // Replaces the whole store, so the vertex and index counts may differ from one version to
        // the next.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(data.size() * sizeof(float)), data.data(), usage);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m.indices().size() * sizeof(std::uint32_t)),
                     m.indices().data(), usage);
        g.version = m.version();
    }
    return g;
}

// Returns the GL texture for a resource, replacing it when the version differs. Filter and wrap
// are also read only at that moment, and the name returned before a change is no longer valid
// after it.
unsigned GlBackend::texture(const Texture& t) {
    auto [it, fresh] = m_textures.try_emplace(t.resourceId());
    GlTexture& g = it->second;
    if (g.version != t.version()) {
        if (g.texture) glDeleteTextures(1, &g.texture);
        g.texture =
            createTexture(t.image(), t.filter() == TextureFilter::Bilinear, t.wrap() == TextureWrap::Repeat);
        g.version = t.version();
    }
    return g.texture;
}

// Draws the whole cube with an identity model and no per-draw block. The sky vertex program uses
// only the camera's rotation, so the cube stays centred on the viewer wherever the camera is.
void GlBackend::drawSky(const Material& material, const Shader& shader) {
    const Program& p = program(shader, keywordMask(shader, &material));
    if (!p.id) return;
    glUseProgram(p.id);
    bindState(shader.state());
    setUniforms(p, &material, nullptr, shader, glm::mat4(1));
    GlMesh& g = mesh(*m_skyCube);
    glBindVertexArray(g.vao);
    glDrawElements(GL_TRIANGLES, GLsizei(m_skyCube->indices().size()), GL_UNSIGNED_INT, nullptr);
}

// Needs a pass begun by beginPass(). A call without mesh or shader, with a submesh out of range or
// with a program that failed to build is skipped without a message.
void GlBackend::draw(const DrawCall& call) {
    if (!call.mesh || !call.shader || call.subMesh >= call.mesh->subMeshes().size()) return;
    const Program& p = program(*call.shader, keywordMask(*call.shader, call.material));
    if (!p.id) return;
    glUseProgram(p.id);
    bindState(call.shader->state());
    setUniforms(p, call.material, call.block, *call.shader, call.model);
    GlMesh& g = mesh(*call.mesh);
    const Mesh::SubMesh& sm = call.mesh->subMeshes()[call.subMesh];
    glBindVertexArray(g.vao);
    // With an index buffer bound, the last argument is a byte offset: a submesh starting at index
    // 36 begins at byte 144.
    glDrawElements(GL_TRIANGLES, GLsizei(sm.indexCount), GL_UNSIGNED_INT,
                   (void*)(std::uintptr_t(sm.firstIndex) * sizeof(std::uint32_t)));
}

// Draws all particles of a batch in one instanced call. An empty batch or one without a shader
// draws nothing.
void GlBackend::drawParticles(const ParticleBatch& batch) {
    if (!batch.instances || batch.count <= 0 || !batch.shader) return;
    const Program& p = program(*batch.shader, keywordMask(*batch.shader, batch.material));
    if (!p.id) return;
    glUseProgram(p.id);
    bindState(batch.shader->state());
    setUniforms(p, batch.material, nullptr, *batch.shader, batch.model, &batch);
    glBindVertexArray(m_particleVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_particleInstances);
    // Two vec4 per particle, matching the 32-byte stride set in the constructor: 100 particles
    // take 3200 bytes.
    const std::size_t bytes = std::size_t(batch.count) * 2 * sizeof(glm::vec4);
    if (bytes > m_particleCapacity) {
        // Doubles what is needed, so a slowly growing effect does not reallocate every frame: 3200
        // bytes over the limit reserve 6400. The buffer is never shrunk.
        m_particleCapacity = bytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_particleCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), batch.instances);
    // The 6 indices are the two triangles of the quad, repeated once for each particle.
    glDrawElementsInstanced(GL_TRIANGLES, 6, GL_UNSIGNED_INT, nullptr, batch.count);
    glBindVertexArray(0);
}

void GlBackend::endPass() {
    // Unbound so that a later index buffer binding does not end up in the last mesh's vertex
    // array.
    glBindVertexArray(0);
}

// Finds the texture made for this very image object, not for equal pixels, or makes one. A new
// version on a known image replaces its texture; no image gives the white texel, so plain coloured
// shapes use the same program.
unsigned GlBackend::uiTexture(const std::shared_ptr<const Image>& image, std::uint64_t version) {
    if (!image) return m_white;
    auto it = std::find_if(m_uiTextures.begin(), m_uiTextures.end(),
                           [&](const UiTexture& t) { return !t.image.expired() && t.image.lock() == image; });
    if (it == m_uiTextures.end()) {
        // Only a weak pointer is stored, so the cache does not keep the image alive;
        // freeReleased() removes the entry once it expires.
        m_uiTextures.push_back({image, version, createTexture(*image, true, false)});
        return m_uiTextures.back().texture;
    }
    if (it->version != version) {
        glDeleteTextures(1, &it->texture);
        it->texture = createTexture(*image, true, false);
        it->version = version;
    }
    return it->texture;
}

// Draws the interface over the finished picture, in list order and with no depth test. It sets the
// state it needs itself, so it can follow any pass.
void GlBackend::drawUi(const UiDrawList& list) {
    if (!m_uiProgram || list.commands.empty() || list.vertices.empty()) return;
    // The last pass may have drawn into a texture, so the window is bound again with its full
    // viewport.
    bindTarget(nullptr);
    glViewport(0, 0, m_screen.x, m_screen.y);
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(m_uiProgram);
    // The list may be laid out in units other than pixels. When it gives no usable size, positions
    // are taken as pixels of the frame.
    glm::vec2 screen = list.screenSize.x > 0 && list.screenSize.y > 0 ? list.screenSize : glm::vec2(m_screen);
    glUniform2f(m_uiScreenLocation, screen.x, screen.y);
    glBindVertexArray(m_uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, m_uiVbo);
    // Grown, never shrunk: a steady interface re-uses the same storage.
    std::size_t vbytes = list.vertices.size() * sizeof(UiVertex);
    std::size_t ibytes = list.indices.size() * sizeof(std::uint32_t);
    if (vbytes > m_uiVertexCapacity) {
        // The old contents are lost when storage grows, which does no harm because the whole list
        // is written right after.
        m_uiVertexCapacity = vbytes * 2;
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m_uiVertexCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(vbytes), list.vertices.data());
    if (ibytes > m_uiIndexCapacity) {
        m_uiIndexCapacity = ibytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(m_uiIndexCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, GLsizeiptr(ibytes), list.indices.data());
    // Unit 0 stays active for the whole loop, so a texture created on the way is bound where the
    // sampler reads.
    glActiveTexture(GL_TEXTURE0);
    glUniform1i(m_uiTextureLocation, 0);
    const std::size_t indexCount = list.indices.size();
    for (const UiDrawCommand& c : list.commands) {
        // A command that reaches past the indices is cut to what exists.
        if (c.firstIndex >= indexCount || c.indexCount == 0) continue;
        // With 100 indices, a command for 30 starting at 90 draws 10. The subtraction cannot wrap,
        // since commands starting at or past the end were skipped above.
        std::uint32_t count = std::uint32_t(std::min<std::size_t>(c.indexCount, indexCount - c.firstIndex));
        // A negative width means no clipping, while a width of 0 clips everything away. Height is
        // raised to 0 because GL rejects a negative one. The box is in framebuffer pixels from the
        // bottom left.
        if (c.clip.z >= 0) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(c.clip.x, c.clip.y, c.clip.z, std::max(c.clip.w, 0));
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        // A render target wins over an image. If its framebuffer has to be made here, target()
        // binds the window again afterwards, so the drawing goes on undisturbed.
        glBindTexture(GL_TEXTURE_2D, c.texture.target ? target(*c.texture.target).colour
                                                      : uiTexture(c.texture.image, c.texture.version));
        glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                       (void*)(std::uintptr_t(c.firstIndex) * sizeof(std::uint32_t)));
    }
    // The last command may have left clipping on, which would also cut later clears and draws.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
}

// Gives no value when GL reports an error or leaves the initial -1, so a caller can tell an
// unknown limit from a real 0.
std::optional<int> GlBackend::maxVertexTextureUnits() const {
    GLint units = -1;
    glGetIntegerv(GL_MAX_VERTEX_TEXTURE_IMAGE_UNITS, &units);
    if (glGetError() != GL_NO_ERROR || units < 0) return std::nullopt;
    return int(units);
}

// Reads a target, or the window when given null, into an RGBA image with the top row first. It
// waits for the GPU to finish the drawing and leaves the target it read bound.
Image GlBackend::readPixels(const RenderTexture* t) {
    glm::ivec2 size = t ? t->size() : m_screen;
    bindTarget(t);
    Image img{size.x, size.y, std::vector<std::uint8_t>(std::size_t(size.x) * std::size_t(size.y) * 4)};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The window is read from the back buffer, so call it before endFrame(): what that buffer
    // holds after presenting is undefined.
    if (!t) glReadBuffer(GL_BACK);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, img.rgba.data());
    // GL rows run bottom to top; pictures top to bottom.
    std::size_t row = std::size_t(size.x) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from the outside in. With 5 rows, 0 swaps with 4 and 1 with 3, while the middle
    // row stays where it is.
    for (int y = 0; y < size.y / 2; ++y) {
        std::uint8_t* a = img.rgba.data() + std::size_t(y) * row;
        std::uint8_t* b = img.rgba.data() + std::size_t(size.y - 1 - y) * row;
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
    return img;
}

void GlBackend::endFrame() {
    // Showing the frame is left to the function given to the constructor; with an empty one, as
    // for drawing off screen, nothing is presented.
    if (m_present) m_present();
}

} // namespace engine
