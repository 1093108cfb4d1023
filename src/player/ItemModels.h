#pragma once

#include <string_view>

class ItemCollection;
class ItemTemplate;

namespace engine {
class GameObject;
class Templates;
} // namespace engine

/// The models of the items the character holds: one template "prefab/Weapon/<item name>" per
/// hand item of the item table (an arrow's template is its projectile), which the pool hands out by the
/// item's name. Each loads its mesh ("models/Weapon/<name>") and the shared palette material through MyLoad,
/// so a model missing from the content shows nothing rather than failing.
namespace ItemModels {

constexpr std::string_view kFolder = "prefab/Weapon/";
constexpr std::string_view kMeshFolder = "models/Weapon/";
constexpr std::string_view kPalette = "Materials/Weapon/Palette";

/// Adds the template of every hand item.
void Register(engine::Templates& templates, const ItemCollection& items);
/// Fills root with the item's mesh (and, for the torch, its glow and flame).
void Build(engine::GameObject& root, const ItemTemplate& item);

} // namespace ItemModels
