#pragma once

#include "quests/AtomicActionChecker.h"
#include "quests/IncendentChecker.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

struct EventUILoaded;

namespace engine {
class Engine;
}

namespace Verdane::Incendent {

/// The root of the island's quest scene. The quest engine waits, inactive, until every
/// interface scene of the island is in; then this root switches it on.
class SceneQuest : public engine::Component {
public:
    static SceneQuest* Instance() { return s_instance; }

    engine::Ref<IncendentChecker> Checker;
    engine::Ref<AtomicActionChecker> LogChecker;
    /// The quest button and popup over the HUD, hidden while a full-screen window is open.
    engine::Ref<engine::GameObject> Overlay;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void onUILoaded(const EventUILoaded&);
    static inline SceneQuest* s_instance = nullptr;
    bool m_listening = false;
};

/// Builds the quest scene: the log, the quest timers and the engine (inactive until the
/// interface is loaded), bound to each other, under the scene's root.
struct IncendentInstaller {
    static SceneQuest* InstallBindings(engine::Engine& e);
};

} // namespace Verdane::Incendent
