#pragma once

#include "engine/inject/Container.h"
#include "engine/inject/Installer.h"
#include "engine/objects/Component.h"

#include <memory>
#include <vector>

namespace engine {

class GameObject;

/// The container of one scene. When it wakes it runs its installers, then injects every
/// Injectable component of its scene's objects (inactive ones too). Add installers before it
/// wakes (build scenes inside an activation batch, as the scene builders do).
class SceneContext : public Component {
public:
    explicit SceneContext(Container* parent = nullptr) : m_container(parent) {}

    void addInstaller(std::unique_ptr<Installer> installer) { m_installers.push_back(std::move(installer)); }
    Container& container() { return m_container; }

    /// Injects the Injectable components of an object and its descendants (objects made later,
    /// such as copies of templates).
    void injectInto(GameObject& root);

    void Awake() override;

private:
    Container m_container;
    std::vector<std::unique_ptr<Installer>> m_installers;
};

} // namespace engine
