#include "core/MyLoad.h"

#include "engine/app/Engine.h"

#include <map>

namespace {

struct SpriteCache {
    const engine::Assets* assets = nullptr; // the cache belongs to one asset store
    std::map<std::string, MyLoad::Sprite, std::less<>> sprites;
};

SpriteCache& cache() {
    static SpriteCache c;
    return c;
}

} // namespace

MyLoad::Sprite MyLoad::sprite(std::string_view path, bool useCache) {
    engine::Engine* e = engine::Engine::current();
    if (!e) return nullptr;
    if (!useCache) return e->assets().image(path);
    SpriteCache& c = cache();
    if (c.assets != &e->assets()) {
        c.sprites.clear();
        c.assets = &e->assets();
    }
    if (auto it = c.sprites.find(path); it != c.sprites.end()) return it->second;
    Sprite loaded = e->assets().image(path);
    c.sprites.emplace(std::string(path), loaded);
    return loaded;
}

MyLoad::Sprite MyLoad::GetIcon(std::string_view iconName, bool useCache) {
    return sprite("icon/" + std::string(iconName), useCache);
}

std::string_view MyLoad::CurrencyIconPath(Currency currency) {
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
    return path.empty() ? nullptr : sprite(path, false);
}
