#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Object.h"

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <vector>

/// The island's object pool. It keeps every copy it made, by template name, and hands out an
/// inactive copy again before it makes a new one; it finds the template by name in a fixed list
/// of template folders, so callers need only the name. A copy keeps its template's name: callers
/// never rename one.
class PullObjects : public engine::Component {
public:
    /// Searched in this order.
    static constexpr std::array<std::string_view, 9> kFolders{
        "prefab/Static/Stones/", "prefab/Static/stvol/", "prefab/Static/Grass/",
        "prefab/Static/",        "prefab/Resources/",    "prefab/Weapon/",
        "prefab/Buildings/",     "prefab/Bullet/",       "prefab/Dinos/"};

    /// The pool of the loaded scenes, found on first use.
    static PullObjects* instance();
    /// An inactive copy of the named template, still under its holder: the caller places,
    /// parents and activates it. None when no folder holds the name or the name is not a plain
    /// template name.
    static engine::GameObject* Get(std::string_view name);
    static void Return(engine::GameObject* obj, bool destroy);

    engine::GameObject* GetObject(std::string_view name);
    /// destroy = false parks the copy under its holder, inactive, to be handed out again;
    /// destroy = true forgets and destroys it. An object the pool did not make is parked under a
    /// holder of its name but never handed out, or destroyed.
    void ReturnObject(engine::GameObject* obj, bool destroy);
    /// One new copy, registered; none when the template cannot be found.
    engine::GameObject* AddObject(std::string_view name);
    /// The holder "_" + name, made on first use under the pool's own object.
    engine::Transform* GetParent(std::string_view name);
    void PreLoad();
    void PreLoad(std::string_view name, int count);
    /// Logs "Load item: " and the number of names, then each name with its number of copies.
    void PrintStat() const;

    /// Copies the pool made for the name and still holds, live or not (for tests and benches).
    std::size_t copyCount(std::string_view name) const;

    void OnDestroy() override;

private:
    /// The template path for a name, from the cache or the folders.
    const std::string* findTemplate(std::string_view name);

    std::map<std::string, std::string, std::less<>> m_templates;
    std::map<std::string, engine::Ref<engine::GameObject>, std::less<>> m_parents;
    std::map<std::string, std::vector<engine::Ref<engine::GameObject>>, std::less<>> m_child;

    static engine::Ref<PullObjects> s_instance;
};
