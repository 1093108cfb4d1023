#pragma once

#include "core/MessageTypes.h"
#include "engine/assets/Assets.h"

#include <memory>
#include <string>
#include <string_view>

namespace engine {
class Material;
class Mesh;
} // namespace engine

/// Pictures, materials and meshes by resource path, with an optional cache that also remembers absent
/// pictures.
class MyLoad {
public:
    using Sprite = std::shared_ptr<const engine::Image>;
    using MaterialRef = std::shared_ptr<const engine::Material>;
    using MeshRef = std::shared_ptr<const engine::Mesh>;

    /// The picture at the path, none when missing. With the cache, the first request's answer
    /// (even none) is kept and returned for the rest of the run.
    static Sprite sprite(std::string_view path, bool useCache);
    /// The same for materials and meshes, each with its own cache.
    static MaterialRef material(std::string_view path, bool useCache);
    static MeshRef mesh(std::string_view path, bool useCache);
    /// The item, recipe or quest icon: sprite("icon/" + name).
    static Sprite GetIcon(std::string_view iconName, bool useCache);
    /// The currency's picture, loaded without the cache; none for REAL and ADS.
    static Sprite GetIcon(Currency currency);
    /// The resource path of a currency's picture; empty for one without a picture.
    static std::string_view CurrencyIconPath(Currency currency);
};
