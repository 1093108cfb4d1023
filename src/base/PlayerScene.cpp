/*
 * Current() reads the scene from the same holder that Install() sets.
 */
#include "base/PlayerScene.h"

#include "core/Installed.h"

namespace {
Installed<PlayerScene> g_scene;
}

PlayerScene& PlayerScene::Current() {
    return g_scene.get();
}
void PlayerScene::Install(PlayerScene* p) {
    g_scene.set(p);
}
