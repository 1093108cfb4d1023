/*
 * Stores shader inputs as a map from name to a variant holding one value of one kind. The typed
 * setters all go through set(), which replaces value and kind together, and the typed getters go
 * through get(), which gives the fallback when the name is missing or holds another kind. A name
 * therefore can't be a float and a texture at once.
 */
#pragma once

#include "engine/render/RenderTexture.h"
#include "engine/render/Texture.h"

#include <glm/glm.hpp>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// A render texture in a texture slot samples what a camera last drew into it.
using ShaderValue = std::variant<float, glm::vec4, glm::mat4, std::shared_ptr<const Texture>,
                                 std::shared_ptr<const RenderTexture>>;

/// Named values a shader reads: a material's properties, a renderer's override block or the
/// global values. Colours are stored as vectors.
class ShaderProperties {
public:
    void setFloat(std::string_view name, float v) { set(name, v); }
    // There is no integer kind: setInt 3 is read back with getFloat as 3.0, and magnitudes above
    // 2^24 may be rounded.
    void setInt(std::string_view name, int v) { set(name, float(v)); }
    void setVector(std::string_view name, const glm::vec4& v) { set(name, v); }
    void setColor(std::string_view name, const glm::vec4& c) { set(name, c); }
    void setMatrix(std::string_view name, const glm::mat4& m) { set(name, m); }
    void setTexture(std::string_view name, std::shared_ptr<const Texture> t) { set(name, std::move(t)); }
    void setTexture(std::string_view name, std::shared_ptr<const RenderTexture> t) {
        set(name, std::move(t));
    }

    void setValue(std::string_view name, ShaderValue v) { set(name, std::move(v)); }

    bool has(std::string_view name) const { return m_values.find(name) != m_values.end(); }
    // The pointer stays good until that name is removed or the map is cleared. Setting the name
    // again changes the value behind it.
    const ShaderValue* find(std::string_view name) const {
        auto it = m_values.find(name);
        return it == m_values.end() ? nullptr : &it->second;
    }
    /// The value when it is present and of that kind, else the fallback.
    float getFloat(std::string_view name, float fallback = 0) const { return get<float>(name, fallback); }
    glm::vec4 getVector(std::string_view name, glm::vec4 fallback = glm::vec4(0)) const {
        return get<glm::vec4>(name, fallback);
    }
    // Reads the same kind as getVector(); only the default fallback differs, all ones here and all
    // zeros there.
    glm::vec4 getColor(std::string_view name, glm::vec4 fallback = glm::vec4(1)) const {
        return get<glm::vec4>(name, fallback);
    }
    glm::mat4 getMatrix(std::string_view name) const { return get<glm::mat4>(name, glm::mat4(1)); }
    // Null also when the slot holds a render texture, so a reader that accepts both must try
    // getRenderTexture() too.
    std::shared_ptr<const Texture> getTexture(std::string_view name) const {
        return get<std::shared_ptr<const Texture>>(name, nullptr);
    }
    std::shared_ptr<const RenderTexture> getRenderTexture(std::string_view name) const {
        return get<std::shared_ptr<const RenderTexture>>(name, nullptr);
    }
    void remove(std::string_view name) {
        // Looks up first so that no std::string has to be built from the view just to erase.
        if (auto it = m_values.find(name); it != m_values.end()) m_values.erase(it);
    }
    void clear() { m_values.clear(); }
    bool empty() const { return m_values.empty(); }
    const std::map<std::string, ShaderValue, std::less<>>& values() const { return m_values; }

private:
    void set(std::string_view name, ShaderValue v) {
        // Overwrites in place; a key string is built only for a new name.
        if (auto it = m_values.find(name); it != m_values.end())
            it->second = std::move(v);
        else
            m_values.emplace(std::string(name), std::move(v));
    }
    template <class T> T get(std::string_view name, T fallback) const {
        if (const ShaderValue* v = find(name))
            if (const T* t = std::get_if<T>(v)) return *t;
        return fallback;
    }

    std::map<std::string, ShaderValue, std::less<>> m_values;
};

} // namespace engine
