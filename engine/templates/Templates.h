#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

class Engine;
class GameObject;
class Transform;

/// Object templates by folder path and name ("prefab/Dinos/Raptor"). A template is a builder that
/// fills in a fresh root object; instantiating names the copy after the template with "(Clone)".
class Templates {
public:
    using Builder = std::function<void(GameObject& root)>;

    explicit Templates(Engine& engine) : m_engine(engine) {}

    void add(std::string path, Builder builder);
    bool has(std::string_view path) const { return m_builders.find(path) != m_builders.end(); }

    /// A copy under parent (or at the root), keeping the template's local placement; none for
    /// an unknown path.
    GameObject* instantiate(std::string_view path, Transform* parent = nullptr);
    GameObject* instantiate(std::string_view path, const glm::vec3& position, const glm::quat& rotation,
                            Transform* parent = nullptr);

private:
    Engine& m_engine;
    std::map<std::string, Builder, std::less<>> m_builders;
};

} // namespace engine
