/*
 * Takes each scene change through a small loading scene: the static calls store the target in
 * NextScene and load "SceneLoader", whose Start then loads that target.
 */
#include "base/SceneLoader.h"

#include "core/Events.h"
#include "core/MyGameManager.h"

#include "engine/app/Engine.h"
#include "engine/scenes/SceneManager.h"

std::string SceneLoader::NextScene = "Menu";

void SceneLoader::LoadMenu() {
    NextScene = "Menu";
    MyGameManager::SetForcedQualityLevel(2);
    if (engine::Engine* e = engine::Engine::current())
        e->scenes().loadSceneAsync("SceneLoader", engine::LoadSceneMode::Single);
}

void SceneLoader::LoadIsland(const std::string& islandScene) {
    Events::instance().ClearAllListeners();
    MyGameManager::ResetForcedQualityLevel();
    // Stored before the loading scene is asked for, because load() reads the name from there.
    NextScene = islandScene;
    if (engine::Engine* e = engine::Engine::current())
        e->scenes().loadSceneAsync("SceneLoader", engine::LoadSceneMode::Single);
}

void SceneLoader::Start() { startRoutine(load()); }

void SceneLoader::Update() {
    // Turned by frames, not time: the spinner keeps going however long a frame takes.
    if (loader)
        loader->transform().rotateAround(loader->transform().forward(), SPEED);
}

engine::Routine SceneLoader::load() {
    auto op = engine().scenes().loadSceneAsync(NextScene, engine::LoadSceneMode::Single);
    // A null operation ends the routine at once; otherwise it checks again each frame until the
    // load is done.
    while (op && !op->isDone())
        co_await engine::nextFrame();
}
