#pragma once

#include "engine/render/Shader.h"
#include "engine/render/ShaderProperties.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace engine {

/// A shader with its named property values and keywords. Copying a material makes an
/// independent one (a renderer's own instance, a working copy for an effect).
class Material {
public:
    explicit Material(std::shared_ptr<const Shader> shader, std::string name = {});
    /// A material of a library shader by name; a missing name falls back to "Standard" and
    /// logs an error, so content with a typo still draws.
    static std::shared_ptr<Material> create(std::string_view shaderName, std::string name = {});

    const std::string& name() const { return m_name; }
    void setName(std::string name) { m_name = std::move(name); }
    const std::shared_ptr<const Shader>& shader() const { return m_shader; }
    void setShader(std::shared_ptr<const Shader> shader);

    ShaderProperties& properties() { return m_properties; }
    const ShaderProperties& properties() const { return m_properties; }
    void setFloat(std::string_view n, float v) { m_properties.setFloat(n, v); }
    void setInt(std::string_view n, int v) { m_properties.setInt(n, v); }
    void setColor(std::string_view n, const glm::vec4& c) { m_properties.setColor(n, c); }
    void setVector(std::string_view n, const glm::vec4& v) { m_properties.setVector(n, v); }
    void setMatrix(std::string_view n, const glm::mat4& m) { m_properties.setMatrix(n, m); }
    void setTexture(std::string_view n, std::shared_ptr<const Texture> t) {
        m_properties.setTexture(n, std::move(t));
    }
    void setTexture(std::string_view n, std::shared_ptr<const RenderTexture> t) {
        m_properties.setTexture(n, std::move(t));
    }
    float getFloat(std::string_view n) const { return m_properties.getFloat(n); }
    glm::vec4 getColor(std::string_view n) const { return m_properties.getColor(n); }
    glm::vec4 getVector(std::string_view n) const { return m_properties.getVector(n); }
    std::shared_ptr<const Texture> getTexture(std::string_view n) const { return m_properties.getTexture(n); }
    bool hasProperty(std::string_view n) const { return m_properties.has(n); }

    /// "_Color", "_MainTex" and the offset / scale of "_MainTex_ST".
    glm::vec4 color() const { return getColor("_Color"); }
    void setColor(const glm::vec4& c) { setColor("_Color", c); }
    std::shared_ptr<const Texture> mainTexture() const { return getTexture("_MainTex"); }
    void setMainTexture(std::shared_ptr<const Texture> t) { setTexture("_MainTex", std::move(t)); }
    glm::vec2 mainTextureOffset() const;
    void setMainTextureOffset(glm::vec2 offset);
    glm::vec2 mainTextureScale() const;
    void setMainTextureScale(glm::vec2 scale);

    void enableKeyword(std::string_view k) { m_keywords.emplace(k); }
    void disableKeyword(std::string_view k);
    bool isKeywordEnabled(std::string_view k) const { return m_keywords.find(k) != m_keywords.end(); }
    const std::set<std::string, std::less<>>& keywords() const { return m_keywords; }

    /// The draw queue; -1 uses the shader's.
    int renderQueue() const {
        return m_renderQueue >= 0 ? m_renderQueue : (m_shader ? m_shader->state().queue : 2000);
    }
    void setRenderQueue(int queue) { m_renderQueue = queue; }

private:
    std::shared_ptr<const Shader> m_shader;
    std::string m_name;
    ShaderProperties m_properties;
    std::set<std::string, std::less<>> m_keywords;
    int m_renderQueue = -1;
};

} // namespace engine
