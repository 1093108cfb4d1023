#include "game/IslandScenes.h"

#include "world/IslandAdmin.h"
#include "world/IslandLinks.h"
#include "world/IslandScreenshot.h"
#include "world/MetaIslandManager.h"
#include "world/SceneIsland.h"
#include "world/Scenery.h"

#include "flow/AutoSave.h"
#include "flow/IslandSettingsServices.h"
#include "flow/MainMenuDemo.h"
#include "flow/PanelSettings.h"
#include "flow/SaveManager.h"
#include "flow/SceneLoadManager.h"

#include "core/BuildSettings.h"
#include "core/FPSDisplay.h"
#include "core/WorldEvents.h"
#include "environment/AtmosphereCreator.h"
#include "environment/SkyTime.h"
#include "items/DropBox.h"
#include "items/DropBoxObject.h"
#include "items/DropItems.h"
#include "player/MyPlayer.h"
#include "player/UpdateGameTime.h"
#include "services/Analytics.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Renderer.h"
#include "engine/scenes/SceneManager.h"
#include "engine/templates/Templates.h"

namespace IslandScenes {

const std::vector<IslandInfo>& islands() {
    static const std::vector<IslandInfo> list{{0, "Island_0"}};
    return list;
}

const std::vector<std::string>& interfaceScenes() {
    static const std::vector<std::string> list{"UI_Other", "UI_Option", "UI_HUD"};
    return list;
}

void createIslandManager(engine::Engine& e) {
    auto* m = e.createObject("MetaIslandManager")->addComponent<MetaIslandManager>();
    m->islands = islands();
}

namespace {

/// The sky calendar's neighbours on the island: the hub's day count, the analytics and the
/// share prompt.
struct IslandSkyDays final : SkyTime::Services {
    bool InMenu() override { return MyPlayer::instance().inMenu(); }
    int AddDay() override {
        PlayerStatistic& statistic = MyPlayer::instance().statistic;
        statistic.AddDay();
        return statistic.daysCount;
    }
    void FirstLaunchComplete() override { Analytics::Current().FirstLaunchComplete(); }
    void ShowShare() override { WorldEvents::ShowShare(); }
};

/// The bag templates (a sack, a darker one for the grave) and the component that shows them.
void addDropBags(engine::Engine& e, engine::GameObject& root, SceneIsland& island) {
    auto sack = [&e](glm::vec4 colour, int lifeTime, bool death) {
        return [&e, colour, lifeTime, death](engine::GameObject& bag) {
            Scenery::shape(e, "Sack", engine::PrimitiveMeshes::sphere(10, 14), colour, {0, 0.35f, 0},
                           {0.7f, 0.7f, 0.7f}, &bag.transform());
            auto* life = bag.addComponent<DropBoxObject>();
            life->lifeTimeSeconds = lifeTime;
            life->death = death;
        };
    };
    e.templates().add("DropBox/Bag", sack({0.62f, 0.45f, 0.25f, 1}, 300, false));
    e.templates().add("DropBox/Grave", sack({0.3f, 0.28f, 0.3f, 1}, 0, true));
    auto* drops = root.addComponent<DropItems>();
    drops->defaultBox = "DropBox/Bag";
    drops->kindTemplates = {{DropBox::DropType::death, "DropBox/Grave"}};
    engine::Ref<SceneIsland> at(&island);
    drops->pose = [at]() {
        DropItems::Pose p;
        if (SceneIsland* i = at.get()) p = {i->position(), i->forward(), {0, 1, 0}};
        return p;
    };
    drops->snapToGround = [](engine::GameObject& bag) {
        glm::vec3 p = bag.transform().position();
        bag.transform().setPosition({p.x, 0, p.z});
    };
}

void buildIsland(engine::Engine& e) {
    using engine::PrimitiveMeshes;
    // The sky clock turns the sun through the day; the save keeps its hour.
    Scenery::daylight(e)->addComponent<AtmosphereCreator>()->changeTimeOfDay = true;
    // The sky's calendar counts the days survived.
    e.createObject("Sky")->addComponent<SkyTime>()->services = std::make_shared<IslandSkyDays>();
    Scenery::shape(e, "Sea", PrimitiveMeshes::plane(1200, 8), {0.12f, 0.38f, 0.55f, 1}, {0, -0.4f, 0});
    engine::GameObject* ground =
        Scenery::shape(e, "Ground", PrimitiveMeshes::plane(160, 16), {0.42f, 0.6f, 0.3f, 1}, {0, 0, 0});
    Scenery::tree(e, "Tree", {8, 0, 14}, 6);
    Scenery::tree(e, "Tree", {-12, 0, 9}, 7);

    engine::GameObject* links = e.createObject("IslandLinks");
    auto* l = links->addComponent<IslandLinks>();
    engine::GameObject* enter = e.createObject("EnterPoint", &links->transform());
    enter->transform().setLocalPosition({0, 1, 0});
    l->enterPoint = enter;
    l->groundPlane = ground;

    // The root holds the player and the slot saves; AutoSave sits beside the save manager.
    engine::GameObject* root = e.createObject("SceneIsland");
    auto* island = root->addComponent<SceneIsland>();
    auto* autoSave = root->addComponent<AutoSave>();
    auto* save = root->addComponent<SaveManager>();
    save->autoSave = autoSave;
    autoSave->saveManager = save;
    island->saveManager = save;
    engine::GameObject* player =
        Scenery::shape(e, "Player", PrimitiveMeshes::capsule(), {0.85f, 0.55f, 0.3f, 1}, {0, 1, 0},
                       glm::vec3(1), &root->transform());
    island->player = player;
    // The play clock, and the bags the player drops, which lie on the flat stand-in ground.
    root->addComponent<UpdateGameTime>();
    addDropBags(e, *root, *island);
    engine::GameObject* cam = Scenery::camera(e, {0, 3.5f, -9}, {0, 1.5f, 0});
    cam->transform().setParent(&player->transform(), true);
    if (e.system<engine::Renderer>()) {
        // The slot's cover picture: a camera at the player's view, switched on only for the shot.
        engine::GameObject* shot = e.createObject("ScreenshotCamera", &cam->transform());
        auto* shotCamera = shot->addComponent<engine::Camera>();
        shotCamera->farClipPlane = cam->getComponent<engine::Camera>()->farClipPlane;
        shotCamera->setEnabled(false);
        root->addComponent<IslandScreenshot>()->camera = shotCamera;
    }
    if (BuildSettings::isDebug) {
        // The developer's frame-rate overlay, which the admin panel switches.
        engine::GameObject* fps = e.createObject("FPS");
        fps->addComponent<FPSDisplay>();
        root->addComponent<IslandAdmin>()->fps = fps;
    }

    PanelSettings::SetServices(std::make_shared<IslandSettingsServices>());
    e.createObject("SceneLoadManager")->addComponent<SceneLoadManager>()->scenelist = interfaceScenes();
}

} // namespace

void registerScenes(engine::Engine& engine) {
    for (const IslandInfo& island : islands())
        engine.scenes().registerScene(island.sceneName,
                                      [](engine::Engine& e, engine::Scene&) { buildIsland(e); });
}

void buildMenuBackdrop(engine::Engine& e, engine::GameObject* backdropRoot) {
    using engine::PrimitiveMeshes;
    Scenery::daylight(e);
    // The scenery stands at the scene's root: the backdrop's own object is an interface one.
    engine::Transform* at = nullptr;
    Scenery::shape(e, "Sea", PrimitiveMeshes::plane(1200, 8), {0.1f, 0.36f, 0.52f, 1}, {0, -0.2f, 0},
                   glm::vec3(1), at);
    Scenery::shape(e, "Islet", PrimitiveMeshes::sphere(24, 32), {0.86f, 0.78f, 0.55f, 1}, {6, -1.2f, 26},
                   {26, 3, 18}, at);
    Scenery::shape(e, "Hill", PrimitiveMeshes::sphere(24, 32), {0.38f, 0.58f, 0.3f, 1}, {9, -0.6f, 30},
                   {14, 5, 10}, at);
    MainMenuDemo* demo = backdropRoot ? backdropRoot->getComponent<MainMenuDemo>() : nullptr;
    const glm::vec3 trees[] = {{0, 0.6f, 24}, {4, 1.6f, 28}, {11, 1.8f, 31}, {14, 0.7f, 25}, {-3, 0.4f, 28}};
    const float heights[] = {6, 8, 7, 5.5f, 6.5f};
    for (std::size_t i = 0; i < std::size(trees); ++i) {
        engine::GameObject* t = Scenery::tree(e, "Tree", trees[i], heights[i], at);
        if (demo) demo->trees.emplace_back(t);
    }
    engine::GameObject* rock =
        Scenery::shape(e, "RisingRock", PrimitiveMeshes::capsule(), {0.3f, 0.42f, 0.35f, 1}, {-10, 0.5f, 20},
                       {1.6f, 2.4f, 1.6f}, at);
    if (demo) demo->nessy = rock;
    Scenery::camera(e, {-8, 4, -8}, {-11, 3, 20}, 1500);
}

} // namespace IslandScenes
