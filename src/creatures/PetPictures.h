#pragma once

#include "core/NPCColorEnum.h"

#include "engine/ui/Sprite.h"

#include <string>
#include <string_view>

struct NPCTemplate;

/// The pictures of the pet screens by resource path. A picture the game does not ship still
/// comes back named after its path, empty, so the screens stay in step without art.
namespace PetPictures {
engine::SpriteRef Named(std::string_view path);
/// The creature's list icon.
engine::SpriteRef Icon(const NPCTemplate& npc);
/// The creature's large picture in a colour.
engine::SpriteRef ColorSprite(const NPCTemplate& npc, NPCColorEnum color);
/// The skin swatch of a colour, one for every creature.
engine::SpriteRef ColorSkin(NPCColorEnum color);
} // namespace PetPictures
