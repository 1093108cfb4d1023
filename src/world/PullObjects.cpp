/*
 * Hands out inactive template copies by name and takes them back for reuse. Get leads through the
 * live pool to GetObject, which picks a free copy or has AddObject make one from the path that
 * findTemplate resolves. Three maps share the name as their key: template paths, inactive holders
 * and the copies made. ReturnObject either parks a copy under its holder or drops it from the list
 * and destroys it, so an object's name must stay what AddObject set.
 */
#include "world/PullObjects.h"

#include "base/ObjectPool.h"

#include "world/TemplateName.h"

#include "environment/QualityManager.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/templates/Templates.h"

#include <algorithm>

engine::Ref<PullObjects> PullObjects::s_instance;

namespace {
// The owners below the island (the player's arrows and held models) reach the pool through this.
const bool g_poolInstalled = (ObjectPool::Install(&PullObjects::Get, &PullObjects::Return), true);
} // namespace

PullObjects* PullObjects::instance() {
    // The cached reference is tried first; once it is empty, each call searches again until a pool
    // turns up.
    if (PullObjects* p = s_instance.get()) return p;
    engine::Engine* e = engine::Engine::current();
    s_instance = e ? e->findObjectOfType<PullObjects>() : nullptr;
    return s_instance.get();
}

engine::GameObject* PullObjects::Get(std::string_view name) {
    PullObjects* p = instance();
    return p ? p->GetObject(name) : nullptr;
}

void PullObjects::Return(engine::GameObject* obj, bool destroy) {
    // Without a pool, destroy still works through the object's own engine, while a plain return
    // leaves the object as it is.
    if (PullObjects* p = instance())
        p->ReturnObject(obj, destroy);
    else if (obj && destroy)
        obj->engine().destroy(obj);
}

void PullObjects::OnDestroy() {
    if (s_instance.get() == this) s_instance.reset();
}

engine::GameObject* PullObjects::GetObject(std::string_view name) {
    // Its own inactive flag is all that marks a copy as free, so a caller that does not activate
    // its copy before the next request for that name is given the same one again.
    if (auto it = m_child.find(name); it != m_child.end())
        for (const engine::Ref<engine::GameObject>& copy : it->second)
            if (engine::GameObject* o = copy.get(); o && !o->activeSelf()) return o;
    return AddObject(name);
}

const std::string* PullObjects::findTemplate(std::string_view name) {
    // The returned pointer aims into the map and holds until ReturnObject erases the entry along
    // with the last copy.
    if (auto it = m_templates.find(name); it != m_templates.end()) return &it->second;
    if (!IsTemplateName(name)) {
        engine::Log::error("Can't load {}", name);
        return nullptr;
    }
    const engine::Templates& templates = engine().templates();
    for (std::string_view folder : kFolders) {
        std::string path(folder);
        path += name;
        if (std::optional<std::string> found = QualityManager::GetObject(templates, path))
            return &m_templates.emplace(std::string(name), std::move(*found)).first->second;
    }
    // Not cached: the next request searches again.
    engine::Log::error("Can't load {}", name);
    return nullptr;
}

engine::GameObject* PullObjects::AddObject(std::string_view name) {
    const std::string* path = findTemplate(name);
    if (!path) return nullptr;
    // Made under the holder, which is inactive, so the copy does not wake before it is used.
    engine::GameObject* copy = engine().templates().instantiate(*path, GetParent(name));
    if (!copy) return nullptr;
    copy->setActive(false);
    copy->setName(std::string(name));
    auto it = m_child.find(name);
    if (it == m_child.end())
        it = m_child.emplace(std::string(name), std::vector<engine::Ref<engine::GameObject>>{}).first;
    it->second.emplace_back(copy);
    return copy;
}

engine::Transform* PullObjects::GetParent(std::string_view name) {
    auto it = m_parents.find(name);
    // The entry can outlive its holder; an empty reference is then refilled in place with a new
    // one.
    if (it == m_parents.end() || !it->second) {
        engine::GameObject* holder = engine().createObject(std::string("_").append(name), &transform());
        holder->setActive(false);
        if (it == m_parents.end())
            it = m_parents.emplace(std::string(name), holder).first;
        else
            it->second = holder;
    }
    return &it->second->transform();
}

void PullObjects::ReturnObject(engine::GameObject* obj, bool destroy) {
    if (!obj || !obj->alive()) return;
    if (!destroy) {
        obj->transform().setParent(GetParent(obj->name()), true);
        obj->setActive(false);
        return;
    }
    if (auto it = m_child.find(obj->name()); it != m_child.end()) {
        auto& list = it->second;
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&](const engine::Ref<engine::GameObject>& r) { return r.refersTo(obj); }),
                   list.end());
        if (list.empty()) {
            // The path goes first because its key is read from the entry erased next; a later
            // request searches the folders again.
            m_templates.erase(it->first);
            m_child.erase(it);
        }
    }
    engine().destroy(obj);
}

void PullObjects::PreLoad() {
    PreLoad("palm2", 7);
}

void PullObjects::PreLoad(std::string_view name, int count) {
    // GetObject would not do here: it would find the first inactive copy and return it on every
    // turn.
    for (int i = 0; i < count; ++i)
        AddObject(name);
}

void PullObjects::PrintStat() const {
    engine::Log::info("Load item: {}", m_child.size());
    for (const auto& [name, list] : m_child)
        engine::Log::info("{} {}", name, list.size());
}

std::size_t PullObjects::copyCount(std::string_view name) const {
    auto it = m_child.find(name);
    return it == m_child.end() ? 0 : it->second.size();
}
