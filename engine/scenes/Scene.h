#pragma once

#include <string>
#include <vector>

namespace engine {

class GameObject;

/// A loaded scene: its name and its root objects in order.
class Scene {
public:
    Scene(int handle, std::string name) : m_handle(handle), m_name(std::move(name)) {}
    int handle() const { return m_handle; }
    const std::string& name() const { return m_name; }
    bool isLoaded() const { return m_loaded; }
    const std::vector<GameObject*>& rootObjects() const { return m_roots; }

private:
    friend class Engine;
    friend class GameObject;
    friend class SceneManager;
    int m_handle;
    std::string m_name;
    bool m_loaded = true;
    std::vector<GameObject*> m_roots;
};

} // namespace engine
