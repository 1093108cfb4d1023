/*
 * Fills a material's property table from its shader's defaults and lets later values override
 * them. Texture scale and offset share one vector, _MainTex_ST, with scale in x and y and offset
 * in z and w, so each setter reads the vector back and replaces only its own half.
 */
#include "engine/render/Material.h"

#include "engine/log/Log.h"

namespace engine {

Material::Material(std::shared_ptr<const Shader> shader, std::string name)
    : m_shader(std::move(shader)), m_name(std::move(name)) {
    if (m_shader) m_properties = m_shader->defaults();
}

std::shared_ptr<Material> Material::create(std::string_view shaderName, std::string name) {
    auto shader = ShaderLibrary::find(shaderName);
    if (!shader) {
        Log::error("no shader named '{}'; using Standard", shaderName);
        shader = ShaderLibrary::find("Standard");
    }
    return std::make_shared<Material>(std::move(shader), std::move(name));
}

// A null shader leaves the properties as they are; keywords and the queue override are kept either
// way.
void Material::setShader(std::shared_ptr<const Shader> shader) {
    m_shader = std::move(shader);
    // Values the material already has stay; the new shader's defaults fill the gaps.
    if (m_shader)
        for (const auto& [k, v] : m_shader->defaults().values())
            if (!m_properties.has(k)) m_properties.setValue(k, v);
}

// Erasing a set entry directly by string_view needs C++23, while find accepts one through
// std::less<>, so the entry is found first.
void Material::disableKeyword(std::string_view k) {
    if (auto it = m_keywords.find(k); it != m_keywords.end()) m_keywords.erase(it);
}

glm::vec2 Material::mainTextureOffset() const {
    glm::vec4 st = m_properties.getVector("_MainTex_ST", glm::vec4(1, 1, 0, 0));
    return {st.z, st.w};
}

void Material::setMainTextureOffset(glm::vec2 offset) {
    // From (2, 2, 0, 0), an offset of (0.5, 0) stores (2, 2, 0.5, 0).
    glm::vec4 st = m_properties.getVector("_MainTex_ST", glm::vec4(1, 1, 0, 0));
    m_properties.setVector("_MainTex_ST", glm::vec4(st.x, st.y, offset.x, offset.y));
}

glm::vec2 Material::mainTextureScale() const {
    glm::vec4 st = m_properties.getVector("_MainTex_ST", glm::vec4(1, 1, 0, 0));
    return {st.x, st.y};
}

void Material::setMainTextureScale(glm::vec2 scale) {
    glm::vec4 st = m_properties.getVector("_MainTex_ST", glm::vec4(1, 1, 0, 0));
    m_properties.setVector("_MainTex_ST", glm::vec4(scale.x, scale.y, st.z, st.w));
}

} // namespace engine
