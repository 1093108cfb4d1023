/*
 * Builds the resource paths of pet pictures from creature and colour names and loads them all
 * through Named, which also names the sprite after its path.
 */
#include "creatures/PetPictures.h"

#include "creatures/NPCTemplate.h"

#include "core/MyLoad.h"

namespace {

// A colour with no entry falls back to NORMAL, so its swatch path is UI/Dinosaurs/skin/NORMAL.
std::string colourName(NPCColorEnum color) {
    for (const auto& entry : xmlEnumNames(color))
        if (entry.value == color) return std::string(entry.name);
    return "NORMAL";
}

} // namespace

namespace PetPictures {

engine::SpriteRef Named(std::string_view path) {
    return engine::Sprite::fromImage(std::string(path), MyLoad::sprite(path, true));
}

engine::SpriteRef Icon(const NPCTemplate& npc) {
    return Named(npc.GetIconPath());
}

engine::SpriteRef ColorSprite(const NPCTemplate& npc, NPCColorEnum color) {
    return Named("UI/Dinosaurs/" + npc.name + "_" + colourName(color));
}

engine::SpriteRef ColorSkin(NPCColorEnum color) {
    return Named("UI/Dinosaurs/skin/" + colourName(color));
}

} // namespace PetPictures
