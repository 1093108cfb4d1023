/*
 * Owns the game objects, the systems and the services, and drives them through each frame. A
 * registered component goes through refresh, which wakes and enables it and queues its Start; from
 * then on frame calls its step hooks in a fixed order. Destruction happens in two stages: the
 * hooks run and the object is marked dead and moved to a graveyard, then purge frees the memory
 * and closes the gaps. Between the two, emptied slots are null and dead objects stay readable, so
 * passes over the lists must check each entry.
 */
#include "engine/app/Engine.h"

#include "engine/assets/Assets.h"
#include "engine/files/DataFolder.h"
#include "engine/log/Log.h"
#include "engine/scenes/SceneManager.h"
#include "engine/settings/SettingsStore.h"
#include "engine/templates/Templates.h"
#include "engine/threads/WorkerPool.h"

#include <algorithm>
#include <cassert>

namespace engine {

namespace {
// The engine built last or the one that last began a frame; several may exist in turn.
Engine* g_current = nullptr;
}

Engine* Engine::current() { return g_current; }

// The order matters: time starts from the clock chosen first, and the settings file lies in the
// data folder opened before it.
Engine::Engine(EngineConfig config) : m_config(std::move(config)) {
    // A clock from the config is only borrowed and must outlive its use here; without one the
    // engine makes and owns a real one. Device time works the same way.
    if (m_config.clock) {
        m_clock = m_config.clock;
    } else {
        m_realClock = std::make_unique<RealClock>();
        m_clock = m_realClock.get();
    }
    if (m_config.deviceTime) {
        m_deviceTime = m_config.deviceTime;
    } else {
        m_systemDeviceTime = std::make_unique<SystemDeviceTime>();
        m_deviceTime = m_systemDeviceTime.get();
    }
    m_systemLanguage = m_config.systemLanguage ? *m_config.systemLanguage : detectSystemLanguage();
    m_time.start(m_clock->now());
    m_random.setSeed(m_config.seed);
    m_dataFolder = std::make_unique<DataFolder>(m_config.dataDir.empty() ? DataFolder::defaultPath() : m_config.dataDir);
    m_settings = std::make_unique<SettingsStore>(m_dataFolder->root() / "settings.db");
    // The built-in content comes with what the build generates from it; a chosen folder stands alone.
    m_assets = m_config.assetDir.empty()
                   ? std::make_unique<Assets>(TESSARINE_ASSET_DIR, TESSARINE_GENERATED_ASSET_DIR)
                   : std::make_unique<Assets>(m_config.assetDir);
    m_workers = std::make_unique<WorkerPool>(m_config.workerThreads);
    m_scenes = std::make_unique<SceneManager>(*this);
    m_templates = std::make_unique<Templates>(*this);
    // Set last, once the services exist.
    g_current = this;
}

Engine::~Engine() {
    // Background work may still hand results back; finish it before the objects go.
    m_workers->waitIdle();
    // Goes by index and reads the size anew each time, because destroy hooks may create objects
    // and grow the list. Only roots are picked, as destroying one takes its children along.
    for (std::size_t i = 0; i < m_objects.size(); ++i)
        if (GameObject* o = m_objects[i].get(); o && o->alive() && !o->transform().parent())
            destroyImmediate(o);
    purge();
    // Systems go after the objects, so hooks that ran during the destruction still found them in
    // place.
    m_systems.clear();
    // Another engine may have become the current one since; that one must stay.
    if (g_current == this)
        g_current = nullptr;
}

Scene* Engine::sceneForNewObjects() const { return m_scenes->sceneForNewObjects(); }

GameObject* Engine::createObject(std::string name, Transform* parent) {
    auto owned = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* o = owned.get();
    // The object remembers its slot, so its destruction can empty it without a search. purge
    // renews the number when slots move.
    o->m_index = m_objects.size();
    m_objects.push_back(std::move(owned));
    if (parent) {
        o->transform().setParent(parent, false);
    } else {
        Scene* scene = sceneForNewObjects();
        if (!scene) {
            // Every scene was unloaded and the next is not in yet: keep the object with the survivors.
            scene = &m_scenes->dontDestroyOnLoadScene();
        }
        o->m_scene = scene;
        scene->m_roots.push_back(o);
    }
    return o;
}

std::size_t Engine::objectCount() const {
    return std::size_t(std::count_if(m_objects.begin(), m_objects.end(), [](auto& o) { return o && o->alive(); }));
}

// Only components that declare a step hook enter the matching list, so the passes skip the rest.
// m_stepHooks must be set before this call. The refresh at the end may run Awake and OnEnable
// before this returns.
void Engine::registerComponent(Component& c) {
    c.m_index = m_components.size();
    m_components.push_back(&c);
    if (c.m_stepHooks & Component::kFixedUpdate)
        m_fixedUpdaters.push_back(&c);
    if (c.m_stepHooks & Component::kUpdate)
        m_updaters.push_back(&c);
    if (c.m_stepHooks & Component::kLateUpdate)
        m_lateUpdaters.push_back(&c);
    refresh(c);
}

// Compares what the component should be with what it is and calls the hooks for the difference, so
// a repeated call with nothing changed does nothing. Awake needs only an active object and runs
// once, even when the component itself is disabled; OnEnable needs both.
void Engine::refresh(Component& c) {
    // Inside a batch the component is only noted; endBatch refreshes it once the outermost batch
    // closes.
    if (m_batchDepth > 0) {
        m_batched.emplace_back(&c);
        return;
    }
    if (!c.alive())
        return;
    GameObject& o = *c.m_gameObject;
    bool objectActive = o.m_activeInHierarchy && !o.m_destroying;
    if (objectActive && !c.m_awoken) {
        // Set before the call, so a refresh triggered from within Awake does not run it again.
        c.m_awoken = true;
        c.Awake();
        // Awake may have destroyed the component or switched its object off, so both are looked at
        // again before going on.
        if (!c.alive())
            return;
        objectActive = o.m_activeInHierarchy && !o.m_destroying;
    }
    bool live = objectActive && c.m_enabled;
    if (live && !c.m_live) {
        c.m_live = true;
        c.OnEnable();
        // Only the first enabling leads to Start; switching off and on later calls OnEnable again
        // but queues nothing.
        if (c.alive() && !c.m_started)
            queueStart(c);
    } else if (!live && c.m_live) {
        c.m_live = false;
        c.OnDisable();
    }
}

// The caller must have set the object's own m_activeInHierarchy first; this passes the change on
// to its components and then down the tree.
void Engine::refreshSubtree(GameObject& o) {
    // Children of an object whose activity changed follow it, unless their own flag keeps them off.
    bool active = o.m_activeInHierarchy;
    // The hooks may add or destroy components, so the walk uses a copy of references that read as
    // empty once their target is gone.
    std::vector<Ref<Component>> comps;
    comps.reserve(o.m_components.size());
    for (auto& c : o.m_components)
        comps.emplace_back(c.get());
    for (auto& c : comps)
        if (c) {
            if (!active)
                m_routines.stopAll(c.get());
            refresh(*c);
        }
    std::vector<Ref<GameObject>> children;
    for (Transform* t : o.transform().children())
        children.emplace_back(&t->gameObject());
    for (auto& child : children) {
        if (!child)
            continue;
        // Read afresh for each child, because hooks of an earlier sibling may have moved it or
        // switched the parent again.
        Transform* parent = child->transform().parent();
        bool now = child->m_activeSelf && parent && parent->gameObject().m_activeInHierarchy;
        // A child whose state does not change ends the walk there: one switched off by its own
        // flag stays false under a newly active parent, and its subtree is left alone.
        if (now != child->m_activeInHierarchy) {
            child->m_activeInHierarchy = now;
            refreshSubtree(*child);
        }
    }
}

void Engine::queueStart(Component& c) {
    if (c.m_startQueued)
        return;
    c.m_startQueued = true;
    m_pendingStarts.emplace_back(&c);
}

// Goes by index because a Start may enable further components; these join the end of the queue and
// start in the same pass.
void Engine::runPendingStarts() {
    for (std::size_t i = 0; i < m_pendingStarts.size(); ++i) {
        Component* c = m_pendingStarts[i].get();
        if (!c)
            continue;
        // Cleared even when the component is not live now. It then stays unstarted, and its next
        // enabling can queue it again.
        c->m_startQueued = false;
        if (c->m_live && !c->m_started) {
            c->m_started = true;
            c->Start();
        }
    }
    m_pendingStarts.clear();
}

// Batches may nest; only the end of the outermost one does the work. The list is moved out first,
// since the hooks may open a new batch and add to it. A component noted twice does no harm, as
// refresh acts only on a difference.
void Engine::endBatch() {
    if (--m_batchDepth > 0)
        return;
    auto batched = std::move(m_batched);
    m_batched.clear();
    for (auto& c : batched)
        if (c)
            refresh(*c);
}

// Puts the destruction off to the end of the frame, so the object stays usable until then. Asking
// twice is harmless: the second request finds it no longer alive.
void Engine::destroy(GameObject* o) {
    if (o && o->alive())
        m_pendingDestroyObjects.emplace_back(o);
}

void Engine::destroy(Component* c) {
    if (c && c->alive())
        m_pendingDestroyComponents.emplace_back(c);
}

// Runs the hooks at once, but the memory stays until purge. The m_destroying check stops a hook
// from starting the same destruction again.
void Engine::destroyImmediate(GameObject* o) {
    if (!o || !o->alive() || o->m_destroying)
        return;
    Transform* parent = o->transform().parent();
    destroySubtree(*o);
    if (parent)
        parent->detachChild(&o->transform());
    else if (o->m_scene)
        std::erase(o->m_scene->m_roots, o);
    o->transform().m_parent = nullptr;
    o->transform().invalidate();
}

// Runs in stages over one object, so a component's OnDisable and OnDestroy still find its siblings
// unreleased by this walk; children follow after their parent. The raw pointers stay valid
// throughout, because a component destroyed by a hook only moves to the graveyard. Each stage asks
// alive() again for that reason.
void Engine::destroySubtree(GameObject& o) {
    o.m_destroying = true;
    std::vector<Component*> comps;
    for (auto& c : o.m_components)
        comps.push_back(c.get());
    for (Component* c : comps)
        if (c->alive() && c->m_live) {
            c->m_live = false;
            c->OnDisable();
        }
    for (Component* c : comps)
        if (c->alive() && c->m_awoken)
            c->OnDestroy();
    for (Component* c : comps)
        if (c->alive())
            releaseComponent(*c);
    std::vector<Transform*> children = o.transform().children();
    for (Transform* child : children)
        destroySubtree(child->gameObject());
    o.markDestroyed();
    o.m_activeInHierarchy = false;
    // Leaves a null slot behind, so the indices of the other objects stay right until purge closes
    // the gap.
    m_graveyard.push_back(std::move(m_objects[o.m_index]));
    m_released = true;
}

void Engine::releaseComponent(Component& c) {
    m_routines.stopAll(&c);
    m_routines.cancelAll(&c);
    // Even one that turned itself back on in its last hooks: the step passes take a component
    // that is not live for gone, without asking its life token.
    c.m_live = false;
    c.markDestroyed();
    m_components[c.m_index] = nullptr;
    m_released = true;
}

void Engine::destroyImmediate(Component* c) {
    if (!c || !c->alive())
        return;
    if (c->m_live) {
        c->m_live = false;
        c->OnDisable();
    }
    if (c->alive() && c->m_awoken)
        c->OnDestroy();
    // OnDisable or OnDestroy may have destroyed this very component; releasing it a second time
    // would empty a slot twice.
    if (!c->alive())
        return;
    releaseComponent(*c);
    auto& list = c->m_gameObject->m_components;
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; });
    if (it != list.end()) {
        m_graveyard.push_back(std::move(*it));
        list.erase(it);
        // Tells holders of cached positions in the component list that it has changed.
        ++c->m_gameObject->m_componentsVersion;
    }
}

void Engine::dontDestroyOnLoad(GameObject* o) {
    if (!o || !o->alive())
        return;
    if (o->transform().parent()) {
        Log::warning("DontDestroyOnLoad only works for root objects ('{}')", o->name());
        return;
    }
    Scene& persistent = m_scenes->dontDestroyOnLoadScene();
    if (o->m_scene == &persistent)
        return;
    // Must come before the scene is changed, as m_scene still names the list the object has to
    // leave.
    if (o->m_scene)
        std::erase(o->m_scene->m_roots, o);
    o->setSceneRecursive(&persistent);
    persistent.m_roots.push_back(o);
}

// A plain name matches any active object; with a slash the first part must be a root. "Hud/Score"
// looks for a root "Hud" and then asks its transform for "Score". If that fails, the search goes
// on to the next root of the same name.
GameObject* Engine::find(std::string_view nameOrPath) const {
    auto slash = nameOrPath.find('/');
    std::string_view first = nameOrPath.substr(0, slash);
    for (const auto& o : m_objects) {
        if (!o || !o->alive() || !o->activeInHierarchy())
            continue;
        if (slash == std::string_view::npos) {
            if (o->name() == nameOrPath)
                return o.get();
        } else if (!o->transform().parent() && o->name() == first) {
            Transform* t = o->transform().find(nameOrPath.substr(slash + 1));
            if (t && t->gameObject().activeInHierarchy())
                return &t->gameObject();
        }
    }
    return nullptr;
}

GameObject* Engine::findWithTag(std::string_view tag) const {
    for (const auto& o : m_objects)
        if (o && o->alive() && o->activeInHierarchy() && o->compareTag(tag))
            return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::findGameObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (const auto& o : m_objects)
        if (o && o->alive() && o->activeInHierarchy() && o->compareTag(tag))
            out.push_back(o.get());
    return out;
}

void Engine::addSystem(std::unique_ptr<EngineSystem> system) { m_systems.push_back(std::move(system)); }

// Goes by index because a hook may append and so move the list's storage. The list must not get
// shorter during a pass, which is why purge runs outside of them.
template <class Fn> static void forEachLive(std::vector<Component*>& list, Fn&& fn) {
    // Components added during the pass wait for the next frame. A released component is never
    // live (releaseComponent sees to it), so the flag in the component answers for its life too.
    // Components lie all over memory: one a few places ahead is asked for now, its start (what
    // a call reads) and its end (its flags are Component's last members).
    std::size_t n = list.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (i + 4 < n && list[i + 4]) {
            const char* ahead = reinterpret_cast<const char*>(list[i + 4]);
            __builtin_prefetch(ahead);
            __builtin_prefetch(ahead + sizeof(Component) - 1);
        }
        Component* c = list[i];
        if (c && c->isActiveAndEnabled())
            fn(*c);
    }
}

void Engine::frame() {
    g_current = this;
    m_time.beginFrame(m_clock->now());
    for (auto& s : m_systems)
        s->beginFrame(*this);
    m_scenes->update();

    runPendingStarts();
    // May run several times or not at all in one frame, depending on the time gathered.
    while (m_time.nextFixedStep()) {
        forEachLive(m_fixedUpdaters, [](Component& c) {
            if (c.m_started)
                c.FixedUpdate();
        });
        for (auto& s : m_systems)
            s->fixedStep(*this);
        m_routines.afterFixedStep();
    }
    m_time.endFixedSteps();

    // Catches components enabled during the fixed steps, so they get Start before their first
    // Update. One enabled during Update is live but not started, so it is passed over until the
    // next frame.
    runPendingStarts();
    forEachLive(m_updaters, [](Component& c) {
        if (c.m_started)
            c.Update();
    });
    m_routines.afterUpdate();
    forEachLive(m_lateUpdaters, [](Component& c) {
        if (c.m_started)
            c.LateUpdate();
    });
    for (auto& s : m_systems)
        s->lateFrame(*this);
    for (auto& s : m_systems)
        s->render(*this);
    m_routines.endOfFrame();

    // Moved out first, since destroy hooks may ask for more: objects requested now wait for the
    // next frame. Components are taken after the objects, so those requested by these objects'
    // hooks still go in this frame.
    auto objects = std::move(m_pendingDestroyObjects);
    m_pendingDestroyObjects.clear();
    for (auto& o : objects)
        destroyImmediate(o.get());
    auto comps = std::move(m_pendingDestroyComponents);
    m_pendingDestroyComponents.clear();
    for (auto& c : comps)
        destroyImmediate(c.get());
    purge();
}

void Engine::purge() {
    m_routines.collect();
    // Slots are only emptied by a release, so a frame that released nothing has none to close.
    if (!m_released) {
        m_graveyard.clear();
        return;
    }
    m_released = false;
    // Before the graveyard goes: the released components are still readable here.
    auto dead = [](Component* c) { return !c->alive(); };
    // These lists keep raw pointers and are not emptied by a release, so the dead have to be found
    // by asking them.
    std::erase_if(m_fixedUpdaters, dead);
    std::erase_if(m_updaters, dead);
    std::erase_if(m_lateUpdaters, dead);
    m_graveyard.clear();
    if (std::find(m_objects.begin(), m_objects.end(), nullptr) != m_objects.end()) {
        std::erase(m_objects, nullptr);
        // Closing gaps shifts what follows: in A, null, B the last one moves from slot 2 to 1, and
        // its stored index must follow or a later release would empty the wrong slot.
        for (std::size_t i = 0; i < m_objects.size(); ++i)
            m_objects[i]->m_index = i;
    }
    if (std::find(m_components.begin(), m_components.end(), nullptr) != m_components.end()) {
        std::erase(m_components, nullptr);
        for (std::size_t i = 0; i < m_components.size(); ++i)
            m_components[i]->m_index = i;
    }
}

// Reaches live components whether or not their Start has run, unlike the step passes.
void Engine::sendApplicationFocus(bool hasFocus) {
    forEachLive(m_components, [&](Component& c) { c.OnApplicationFocus(hasFocus); });
}

void Engine::sendApplicationPause(bool paused) {
    forEachLive(m_components, [&](Component& c) { c.OnApplicationPause(paused); });
}

// Only records the request and tells the live components, once. The flag is set before the hooks,
// so a quit called from one of them returns at once.
void Engine::quit() {
    if (m_quitRequested)
        return;
    m_quitRequested = true;
    forEachLive(m_components, [](Component& c) { c.OnApplicationQuit(); });
}

} // namespace engine
