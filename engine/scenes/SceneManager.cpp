#include "engine/scenes/SceneManager.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"

#include <algorithm>

namespace engine {

void AsyncOperation::onCompleted(std::function<void(AsyncOperation&)> fn) {
    if (m_done)
        fn(*this);
    else
        m_completed.push_back(std::move(fn));
}

SceneManager::SceneManager(Engine& engine) : m_engine(engine) {
    m_persistent = std::make_unique<Scene>(0, "DontDestroyOnLoad");
    // Until the first scene loads, objects go to an empty untitled scene.
    m_loaded.push_back(std::make_unique<Scene>(m_nextHandle++, ""));
    m_active = m_loaded.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(std::string name, Builder builder) {
    m_builders[std::move(name)] = std::move(builder);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(const std::string& name, LoadSceneMode mode) {
    if (!hasScene(name)) {
        Log::error("Scene '{}' couldn't be loaded because it has not been registered", name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->m_scene = name;
    op->m_mode = mode;
    if (auto it = m_preloaded.find(name); it != m_preloaded.end()) {
        // Its loading work is done: the load is used up by this one.
        m_preloaded.erase(it);
        op->m_preloaded = true;
        op->m_progress = 0.9f;
    }
    m_queue.push_back(op);
    return op;
}

void SceneManager::preloadScene(const std::string& name) {
    if (!hasScene(name)) {
        Log::error("Scene '{}' couldn't be preloaded because it has not been registered", name);
        return;
    }
    m_preloaded.insert(name);
}

std::shared_ptr<AsyncOperation> SceneManager::loadScene(const std::string& name, LoadSceneMode mode) {
    auto op = loadSceneAsync(name, mode);
    if (op) op->m_progress = 0.9f;
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::unloadSceneAsync(const std::string& name) {
    if (!getSceneByName(name)) {
        Log::error("Scene '{}' can't be unloaded: it is not loaded", name);
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->m_scene = name;
    op->m_unload = true;
    m_queue.push_back(op);
    return op;
}

bool SceneManager::setActiveScene(Scene* scene) {
    if (!scene || std::none_of(m_loaded.begin(), m_loaded.end(), [&](auto& s) { return s.get() == scene; }))
        return false;
    m_active = scene;
    return true;
}

Scene* SceneManager::getSceneByName(std::string_view name) const {
    for (const auto& s : m_loaded)
        if (s->name() == name) return s.get();
    return nullptr;
}

Scene* SceneManager::sceneAt(int index) const {
    return index >= 0 && index < int(m_loaded.size()) ? m_loaded[size_t(index)].get() : nullptr;
}

int SceneManager::addSceneLoaded(LoadedListener fn) {
    m_loadedListeners.emplace_back(m_nextListener, std::move(fn));
    return m_nextListener++;
}

int SceneManager::addSceneUnloaded(UnloadedListener fn) {
    m_unloadedListeners.emplace_back(m_nextListener, std::move(fn));
    return m_nextListener++;
}

void SceneManager::removeListener(int id) {
    std::erase_if(m_loadedListeners, [id](auto& l) { return l.first == id; });
    std::erase_if(m_unloadedListeners, [id](auto& l) { return l.first == id; });
}

void SceneManager::update() {
    // Every load asked for before this frame has done its loading work together with the others.
    for (auto& op : m_queue)
        if (!op->m_unload) op->m_progress = 0.9f;
    bool activated = false;
    while (!m_queue.empty()) {
        auto op = m_queue.front();
        // One scene comes in a frame, unless the next was loaded ahead.
        if (activated && !op->m_preloaded) return;
        if (op->m_unload) {
            if (Scene* s = getSceneByName(op->m_scene)) unload(*s);
            m_queue.pop_front();
            complete(*op);
            continue;
        }
        // Asked for during this frame, or held back: it holds those behind it, to keep the order.
        if (op->m_progress < 0.9f || !op->allowSceneActivation) return;
        m_queue.pop_front();
        activate(*op);
        activated = true;
        // A scene's starts run before the next scene wakes; the frame would run them next anyway.
        // They may ask for scenes loaded ahead, which then come in too.
        m_engine.runPendingStarts();
    }
}

void SceneManager::activate(AsyncOperation& op) {
    if (op.m_mode == LoadSceneMode::Single) {
        // Copy: unloading edits the list.
        std::vector<Scene*> old;
        for (auto& s : m_loaded)
            old.push_back(s.get());
        for (Scene* s : old)
            unload(*s);
    }
    m_loaded.push_back(std::make_unique<Scene>(m_nextHandle++, op.m_scene));
    Scene& scene = *m_loaded.back();
    if (op.m_mode == LoadSceneMode::Single || !m_active) m_active = &scene;
    {
        Engine::ActivationBatch batch(m_engine);
        m_building = &scene;
        auto builder = m_builders[op.m_scene];
        builder(m_engine, scene);
        m_building = nullptr;
    }
    Log::info("scene \"{}\" loaded ({})", scene.name(),
              op.m_mode == LoadSceneMode::Single ? "single" : "additive");
    auto listeners = m_loadedListeners;
    for (auto& [id, fn] : listeners)
        fn(scene, op.m_mode);
    complete(op);
}

void SceneManager::unload(Scene& scene) {
    std::vector<GameObject*> roots = scene.m_roots;
    for (GameObject* root : roots)
        m_engine.destroyImmediate(root);
    scene.m_loaded = false;
    auto listeners = m_unloadedListeners;
    for (auto& [id, fn] : listeners)
        fn(scene);
    auto it = std::find_if(m_loaded.begin(), m_loaded.end(), [&](auto& s) { return s.get() == &scene; });
    std::unique_ptr<Scene> owned = std::move(*it);
    m_loaded.erase(it);
    if (m_active == &scene) m_active = m_loaded.empty() ? nullptr : m_loaded.front().get();
    // Scenes are small; the record is freed now since no object refers to it any more.
}

void SceneManager::complete(AsyncOperation& op) {
    op.m_progress = 1;
    op.m_done = true;
    auto callbacks = std::move(op.m_completed);
    for (auto& fn : callbacks)
        fn(op);
}

} // namespace engine
