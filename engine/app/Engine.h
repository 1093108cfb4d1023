#pragma once

#include "engine/app/EngineSystem.h"
#include "engine/app/SystemLanguage.h"
#include "engine/objects/GameObject.h"
#include "engine/random/Random.h"
#include "engine/routines/RoutineScheduler.h"
#include "engine/time/Clock.h"
#include "engine/time/DeviceTime.h"
#include "engine/time/Time.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Assets;
class DataFolder;
class SceneManager;
class SettingsStore;
class Templates;
class WorkerPool;

struct EngineConfig {
    std::filesystem::path dataDir;  ///< persistent data folder; empty picks the platform default
    std::filesystem::path assetDir; ///< shipped content; empty picks the built-in one
    std::uint64_t seed = 0;
    bool headless = true;
    /// Clock and device time the engine reads; none means the real ones. Not owned.
    Clock* clock = nullptr;
    DeviceTime* deviceTime = nullptr;
    int workerThreads = 2;
    /// The device's language; none means read it from the environment.
    std::optional<SystemLanguage> systemLanguage;
};

/// The running engine: object tree, time, routines, scenes, assets and the services below them.
/// One exists at a time; game code that cannot be handed it reaches it through current().
class Engine {
public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine* current();

    const EngineConfig& config() const { return m_config; }
    Time& time() { return m_time; }
    const Time& time() const { return m_time; }
    RoutineScheduler& routines() { return m_routines; }
    Random& random() { return m_random; }
    SceneManager& scenes() { return *m_scenes; }
    Templates& templates() { return *m_templates; }
    Assets& assets() { return *m_assets; }
    DataFolder& dataFolder() { return *m_dataFolder; }
    SettingsStore& settings() { return *m_settings; }
    WorkerPool& workers() { return *m_workers; }
    const DeviceTime& deviceTime() const { return *m_deviceTime; }
    SystemLanguage systemLanguage() const { return m_systemLanguage; }

    // Objects ------------------------------------------------------------------------------
    /// A new active object at the root of the scene being built (or the active scene), or
    /// under parent, with an identity local placement.
    GameObject* createObject(std::string name, Transform* parent = nullptr);
    /// Destroys at the end of this frame.
    void destroy(GameObject* object);
    void destroy(Component* component);
    /// Destroys now: hooks run and handles read none at once; memory goes at the end of frame.
    void destroyImmediate(GameObject* object);
    void destroyImmediate(Component* component);
    /// Keeps the root object (and its subtree) through single scene loads.
    void dontDestroyOnLoad(GameObject* object);

    /// An active object by name, or by "a/b/c" path from a root.
    GameObject* find(std::string_view nameOrPath) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const {
        for (const auto& o : m_objects)
            if (o && o->alive() && (includeInactive || o->activeInHierarchy()))
                if (T* t = o->getComponent<T>(); t && (includeInactive || t->enabled())) return t;
        return nullptr;
    }
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (const auto& o : m_objects)
            if (o && o->alive() && (includeInactive || o->activeInHierarchy()))
                for (T* t : o->getComponents<T>())
                    if (includeInactive || t->enabled()) out.push_back(t);
        return out;
    }
    std::size_t objectCount() const;

    /// While one lives, Awake and OnEnable of new components wait until it ends, so that objects
    /// built together (a scene, a template) see each other when they wake.
    class ActivationBatch {
    public:
        explicit ActivationBatch(Engine& e) : m_engine(e) { ++m_engine.m_batchDepth; }
        ~ActivationBatch() { m_engine.endBatch(); }
        ActivationBatch(const ActivationBatch&) = delete;
        ActivationBatch& operator=(const ActivationBatch&) = delete;

    private:
        Engine& m_engine;
    };

    // Frame --------------------------------------------------------------------------------
    /// Runs one frame: systems' input, fixed steps, Update, invokes and routines, LateUpdate,
    /// systems' late work and rendering, end-of-frame routines, then deferred destruction.
    void frame();
    void addSystem(std::unique_ptr<EngineSystem> system);
    template <class T> T* system() const {
        for (const auto& s : m_systems)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }

    void sendApplicationFocus(bool hasFocus);
    void sendApplicationPause(bool paused);
    /// Tells every component the application is quitting and asks the loop to stop.
    void quit();
    bool quitRequested() const { return m_quitRequested; }
    /// The status the program ends with; non-zero says the run failed (set before quit()).
    void setExitStatus(int status) { m_exitStatus = status; }
    int exitStatus() const { return m_exitStatus; }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    void registerComponent(Component& component);
    void refresh(Component& component);
    void refreshSubtree(GameObject& object);
    void queueStart(Component& component);
    void runPendingStarts();
    void endBatch();
    void destroySubtree(GameObject& object);
    void releaseComponent(Component& component);
    void purge();
    Scene* sceneForNewObjects() const;

    EngineConfig m_config;
    std::unique_ptr<RealClock> m_realClock;
    Clock* m_clock;
    std::unique_ptr<SystemDeviceTime> m_systemDeviceTime;
    DeviceTime* m_deviceTime;
    SystemLanguage m_systemLanguage;
    Time m_time;
    RoutineScheduler m_routines{m_time};
    Random m_random;
    std::unique_ptr<DataFolder> m_dataFolder;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<Assets> m_assets;
    std::unique_ptr<WorkerPool> m_workers;
    std::unique_ptr<SceneManager> m_scenes;
    std::unique_ptr<Templates> m_templates;
    std::vector<std::unique_ptr<EngineSystem>> m_systems;

    std::vector<std::unique_ptr<GameObject>> m_objects; // creation order; null slots until purge
    std::vector<Component*> m_components;               // creation order; null slots until purge
    // Components whose class has that step hook, creation order; dead ones leave at purge.
    std::vector<Component*> m_fixedUpdaters;
    std::vector<Component*> m_updaters;
    std::vector<Component*> m_lateUpdaters;
    bool m_released = false;
    std::vector<Ref<Component>> m_pendingStarts;
    std::vector<Ref<GameObject>> m_pendingDestroyObjects;
    std::vector<Ref<Component>> m_pendingDestroyComponents;
    std::vector<Ref<Component>> m_batched;
    std::vector<std::unique_ptr<Object>> m_graveyard;
    int m_batchDepth = 0;
    bool m_quitRequested = false;
    int m_exitStatus = 0;
};

} // namespace engine
