#pragma once

#include "engine/scenes/Scene.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;

enum class LoadSceneMode { Single, Additive };

/// A scene load or unload under way. Progress climbs to 0.9 while loading, stays there while
/// activation is held back, and reaches 1 with isDone when the scene is in.
class AsyncOperation {
public:
    float progress() const { return m_progress; }
    bool isDone() const { return m_done; }
    bool allowSceneActivation = true;
    /// Runs when the operation completes (at once if it already has).
    void onCompleted(std::function<void(AsyncOperation&)> fn);
    const std::string& sceneName() const { return m_scene; }

private:
    friend class SceneManager;
    std::string m_scene;
    LoadSceneMode m_mode = LoadSceneMode::Single;
    bool m_unload = false;
    bool m_preloaded = false;
    float m_progress = 0;
    bool m_done = false;
    std::vector<std::function<void(AsyncOperation&)>> m_completed;
};

/// Named scenes built by registered builders. Loads asked for during a frame are ready (0.9) on
/// the next one and come in from then on, one a frame, in the order asked. A scene loaded ahead
/// (preloadScene) is ready as soon as it is asked for and comes in together with the scene
/// before it, once that scene has started.
class SceneManager {
public:
    using Builder = std::function<void(Engine&, Scene&)>;
    using LoadedListener = std::function<void(Scene&, LoadSceneMode)>;
    using UnloadedListener = std::function<void(Scene&)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();

    void registerScene(std::string name, Builder builder);
    bool hasScene(const std::string& name) const { return m_builders.count(name) > 0; }

    /// Queues a load; loads complete in the order asked. An unknown name logs an error and
    /// gives none.
    std::shared_ptr<AsyncOperation> loadSceneAsync(const std::string& name, LoadSceneMode mode);
    /// Loads as soon as the queue reaches it (next frame when idle), without waiting frames.
    std::shared_ptr<AsyncOperation> loadScene(const std::string& name, LoadSceneMode mode);
    std::shared_ptr<AsyncOperation> unloadSceneAsync(const std::string& name);
    /// Does a scene's loading work ahead, while the game goes on; its next load is then ready at
    /// once and takes no frame of its own. An unknown name logs an error.
    void preloadScene(const std::string& name);
    bool isPreloaded(std::string_view name) const { return m_preloaded.count(name) > 0; }

    Scene* activeScene() const { return m_active; }
    bool setActiveScene(Scene* scene);
    Scene* getSceneByName(std::string_view name) const;
    int sceneCount() const { return int(m_loaded.size()); }
    Scene* sceneAt(int index) const;
    Scene& dontDestroyOnLoadScene() { return *m_persistent; }
    /// The scene objects are created in right now (the one being built, else the active one).
    Scene* sceneForNewObjects() const { return m_building ? m_building : m_active; }

    int addSceneLoaded(LoadedListener fn);
    int addSceneUnloaded(UnloadedListener fn);
    void removeListener(int id);

    bool busy() const { return !m_queue.empty(); }

    /// Readies the loads asked for before this frame and brings in the next one, after any
    /// unloads ahead of it, unless its activation is held back; the engine calls it once a frame.
    void update();

private:
    void activate(AsyncOperation& op);
    void unload(Scene& scene);
    void complete(AsyncOperation& op);

    Engine& m_engine;
    std::map<std::string, Builder, std::less<>> m_builders;
    std::set<std::string, std::less<>> m_preloaded;
    std::vector<std::unique_ptr<Scene>> m_loaded;
    std::unique_ptr<Scene> m_persistent;
    Scene* m_active = nullptr;
    Scene* m_building = nullptr;
    std::deque<std::shared_ptr<AsyncOperation>> m_queue;
    std::vector<std::pair<int, LoadedListener>> m_loadedListeners;
    std::vector<std::pair<int, UnloadedListener>> m_unloadedListeners;
    int m_nextHandle = 1;
    int m_nextListener = 1;
};

} // namespace engine
