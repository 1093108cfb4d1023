/*
 * Shows the picture at a path while the component is enabled and clears it on disable; the image
 * component is looked up once, on the first enable.
 */
#include "core/SpriteLoader.h"

#include "core/MyLoad.h"

#include "engine/objects/GameObject.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/UiImage.h"

void SpriteLoader::OnEnable() {
    if (!imgIsInit) {
        img = gameObject().getComponent<engine::UiImage>();
        imgIsInit = true;
    }
    engine::UiImage* image = img.get();
    if (!image) return;
    MyLoad::Sprite picture = MyLoad::sprite(path, false);
    image->setSprite(picture ? engine::Sprite::fromImage(path, std::move(picture)) : nullptr);
}

void SpriteLoader::OnDisable() {
    if (engine::UiImage* image = img.get()) image->setSprite(nullptr);
}
