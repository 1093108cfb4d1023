/*
 * Maps template paths to builder functions and makes objects by running them on a fresh root. The
 * placing overload builds on the plain one and then sets position and rotation.
 */
#include "engine/templates/Templates.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"

namespace engine {

// Adding a path again replaces its builder.
void Templates::add(std::string path, Builder builder) { m_builders[std::move(path)] = std::move(builder); }

GameObject* Templates::instantiate(std::string_view path, Transform* parent) {
    auto it = m_builders.find(path);
    if (it == m_builders.end()) {
        Log::error("object template '{}' does not exist", path);
        return nullptr;
    }
    // "prefab/Dinos/Raptor" gives "Raptor"; a path without a slash is used whole.
    auto slash = path.rfind('/');
    std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
    Engine::ActivationBatch batch(m_engine);
    GameObject* root = m_engine.createObject(name + "(Clone)", parent);
    // The builder runs before the copy's components wake, as if the copy had been read whole.
    Builder builder = it->second;
    builder(*root);
    return root;
}

GameObject* Templates::instantiate(std::string_view path, const glm::vec3& position, const glm::quat& rotation,
                                   Transform* parent) {
    // Opened before the inner call, so this batch still spans the placement below.
    Engine::ActivationBatch batch(m_engine);
    GameObject* root = instantiate(path, parent);
    if (root) {
        root->transform().setPosition(position);
        root->transform().setRotation(rotation);
    }
    return root;
}

} // namespace engine
