/*
 * Loads pictures, materials and meshes from the current engine's asset store, either directly or
 * through one cache per kind. Each public loader hands loadThrough the load step for its kind, and
 * loadThrough chooses between the two ways; with no engine the result is null and nothing is
 * cached. The caches are process-wide, take no lock and have no size limit.
 */
#include "core/MyLoad.h"

#include "engine/app/Engine.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderAssets.h"

#include <map>

namespace {

/// Assets by path for the rest of the run, absent ones included. The cache belongs to one asset
/// store: another engine (a new test harness) starts it afresh.
template <class T> struct PathCache {
    const engine::Assets* assets = nullptr;
    // std::less<> lets find take a string_view; a string is built only when an entry is added.
    std::map<std::string, T, std::less<>> entries;

    template <class Load> T get(engine::Assets& store, std::string_view path, Load&& load) {
        // The kept address is only compared, not dereferenced, so it may outlive its store.
        if (assets != &store) {
            entries.clear();
            assets = &store;
        }
        if (auto it = entries.find(path); it != entries.end()) return it->second;
        T loaded = load(store, path);
        entries.emplace(std::string(path), loaded);
        return loaded;
    }
};

template <class T, class Load>
T loadThrough(PathCache<T>& cache, std::string_view path, bool useCache, Load load) {
    engine::Engine* e = engine::Engine::current();
    if (!e) return nullptr;
    // Neither reads nor fills the cache, so an absence remembered there does not affect this load.
    if (!useCache) return load(e->assets(), path);
    return cache.get(e->assets(), path, load);
}

PathCache<MyLoad::Sprite> sprites;
PathCache<MyLoad::MaterialRef> materials;
PathCache<MyLoad::MeshRef> meshs;

} // namespace

MyLoad::Sprite MyLoad::sprite(std::string_view path, bool useCache) {
    return loadThrough(sprites, path, useCache,
                       [](engine::Assets& a, std::string_view p) -> Sprite { return a.image(p); });
}

MyLoad::MaterialRef MyLoad::material(std::string_view path, bool useCache) {
    return loadThrough(materials, path, useCache, [](engine::Assets& a, std::string_view p) -> MaterialRef {
        return engine::RenderAssets::material(a, p);
    });
}

MyLoad::MeshRef MyLoad::mesh(std::string_view path, bool useCache) {
    return loadThrough(meshs, path, useCache, [](engine::Assets& a, std::string_view p) -> MeshRef {
        return engine::RenderAssets::mesh(a, p);
    });
}

MyLoad::Sprite MyLoad::GetIcon(std::string_view iconName, bool useCache) {
    // Shares the picture cache: an icon named "axe" and the path "icon/axe" use the same entry.
    return sprite("icon/" + std::string(iconName), useCache);
}

std::string_view MyLoad::CurrencyIconPath(Currency currency) {
    // The enumeration is only declared in MessageTypes.h, without its members, so the cases are
    // numbers: 0 GOLD, 1 CRYSTAL_EGG, 4 ANCILLARY.
    switch (static_cast<int>(currency)) {
    case 0:
        return "UI/Shop/coin";
    case 1:
        return "UI/Shop/egg";
    case 4:
        return "UI/Shop/ancillary";
    default:
        return {};
    }
}

MyLoad::Sprite MyLoad::GetIcon(Currency currency) {
    const std::string_view path = CurrencyIconPath(currency);
    // A currency without a picture ends here, with no request to the store.
    return path.empty() ? nullptr : sprite(path, false);
}
