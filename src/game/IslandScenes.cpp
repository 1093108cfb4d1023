#include "game/IslandScenes.h"
#include "game/IslandActivators.h"
#include "game/IslandInteraction.h"

#include "world/BuildScript.h"
#include "world/BuildingPieces.h"
#include "world/IslandAdmin.h"
#include "world/IslandDescription.h"
#include "world/IslandGround.h"
#include "world/IslandLinks.h"
#include "world/IslandNavigation.h"
#include "world/IslandRuntimeTerrain.h"
#include "world/IslandScreenshot.h"
#include "world/MetaIslandManager.h"
#include "world/PanelBuilding.h"
#include "world/PullObjects.h"
#include "world/SceneIsland.h"
#include "core/Scenery.h"
#include "core/SetOnTerrain.h"
#include "world/SpawnBuildingController.h"
#include "world/SpawnResourceController.h"
#include "world/WorldCellLoader.h"
#include "world/WorldTemplates.h"
#include "world/WorldToCellLoad.h"

#include "creatures/CreaturesRegistration.h"

#include "flow/AutoSave.h"
#include "hud/IslandSettingsServices.h"
#include "flow/DemoCreatureStage.h"
#include "flow/MainMenuDemo.h"
#include "game/MenuDemoCreatures.h"
#include "flow/PanelSettings.h"
#include "flow/SaveManager.h"
#include "flow/SceneLoadManager.h"

#include "player/AltarController.h"
#include "player/BuffCountdown.h"
#include "player/ComfortManager.h"
#include "hud/DesktopControls.h"
#include "player/ItemModels.h"
#include "player/PanelDie.h"
#include "player/PanelPlayerPaperDollPreviewIsland.h"
#include "player/PlayerAutoTarget.h"
#include "player/PlayerCombatRig.h"
#include "player/PlayerRig.h"
#include "player/PlayerSound.h"
#include "player/SkillCaster.h"
#include "player/StatsCounter.h"
#include "player/ThirdPersonCharacter.h"
#include "player/UserControlPerson.h"

#include "core/BuildSettings.h"
#include "core/FPSDisplay.h"
#include "core/MyGameManager.h"
#include "core/MySound.h"
#include "core/ParseObjects.h"
#include "core/SoundBank.h"
#include "core/WorldEvents.h"
#include "environment/CameraClipLayer.h"
#include "environment/CameraCulling.h"
#include "environment/HiResScreenShots.h"
#include "environment/IslandEnvironment.h"
#include "environment/SkyTime.h"
#include "base/DropBox.h"
#include "world/DropBoxObject.h"
#include "world/DropItems.h"
#include "player/MyPlayer.h"
#include "player/UpdateGameTime.h"
#include "services/Analytics.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/navigation/Navigation.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Renderer.h"
#include "engine/scenes/SceneManager.h"
#include "engine/templates/Templates.h"
#include "engine/ui/UiLayout.h"

namespace IslandScenes {

const std::vector<IslandInfo>& islands() {
    static const std::vector<IslandInfo> list{{0, "Island_0"}};
    return list;
}

const std::vector<std::string>& interfaceScenes() {
    static const std::vector<std::string> list{"UI_Other", "UI_Option", "UI_HUD", "UI_Offer", "UI_Quest",
                                                 "UI_News", "UI_Tutorial"};
    return list;
}

void createIslandManager(engine::Engine& e) {
    auto* m = e.createObject("MetaIslandManager")->addComponent<MetaIslandManager>();
    m->islands = islands();
}

namespace {

// Where the island baker puts the islands, inside the asset folder.
constexpr std::string_view kIslandFolder = "islands";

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

/// What the weather and the rain need of the player: menu mode, days survived, where the
/// player stands and faces, whether under water, and the game's sound volume.
struct IslandWeather final : WeatherServices {
    bool InMenu() override { return MyPlayer::instance().inMenu(); }
    int DaysCount() override { return MyPlayer::instance().statistic.daysCount; }
    bool HasPlayer() override { return UserControlPerson::instance() != nullptr; }
    glm::vec3 PlayerPosition() override {
        const UserControlPerson* p = UserControlPerson::instance();
        return p ? p->position() : glm::vec3(0);
    }
    glm::vec3 PlayerForward() override {
        const UserControlPerson* p = UserControlPerson::instance();
        return p ? p->transform().forward() : glm::vec3(0, 0, 1);
    }
    bool PlayerUnderWater() override {
        const ThirdPersonCharacter* c = ThirdPersonCharacter::instance();
        return c && c->underWater;
    }
    float SoundVolume() override { return MySound::volume(); }
};

/// The bag templates (a sack, a darker one for the grave) and the component that shows them.
void addDropBags(engine::Engine& e, engine::GameObject& root, SceneIsland& island) {
    auto sack = [&e](glm::vec4 colour, int lifeTime, bool death) {
        return [&e, colour, lifeTime, death](engine::GameObject& bag) {
            Scenery::shape(e, "Sack", engine::PrimitiveMeshes::sphere(10, 14), colour, {0, 0.45f, 0},
                           {1.1f, 0.9f, 1.1f}, &bag.transform());
            // The action button finds and opens it.
            bag.setTag("DropboxController");
            auto* body = bag.addComponent<engine::BoxCollider>();
            body->setSize({1.1f, 0.9f, 1.1f});
            body->setCenter({0, 0.45f, 0});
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
    drops->snapToGround = [](engine::GameObject& bag) { SetOnTerrain::Set(bag.transform(), 10, false, 0); };
}

/// The skill altars: stone pedestals near the landing place, each with its spiral while it can
/// be used; the action button uses one in reach.
void addAltars(engine::Engine& e, const glm::vec3& enterPoint) {
    struct Place {
        SkillsEnum skill;
        const char* name;
        glm::vec3 offset;
        glm::vec4 colour;
    };
    static const Place places[] = {{SkillsEnum::Fireboll, "AltarFireboll", {9, 0, 6}, {1, 0.55f, 0.15f, 1}},
                                   {SkillsEnum::Heal, "AltarHeal", {-9, 0, 6}, {0.4f, 1, 0.5f, 1}},
                                   {SkillsEnum::Speed, "AltarSpeed", {9, 0, -6}, {0.5f, 0.8f, 1, 1}},
                                   {SkillsEnum::OpenMap, "AltarOpenMap", {-9, 0, -6}, {1, 0.9f, 0.5f, 1}}};
    for (const Place& p : places) {
        engine::GameObject* altar = e.createObject(p.name);
        altar->setTag("InteractObject");
        altar->transform().setPosition(enterPoint + p.offset);
        Scenery::shape(e, "Pedestal", engine::PrimitiveMeshes::cylinder(10), {0.55f, 0.55f, 0.58f, 1},
                       {0, 0.5f, 0}, {1.4f, 0.5f, 1.4f}, &altar->transform());
        Scenery::shape(e, "Stone", engine::PrimitiveMeshes::sphere(10, 12), p.colour, {0, 1.4f, 0},
                       glm::vec3(0.6f), &altar->transform());
        auto* reach = altar->addComponent<engine::BoxCollider>();
        reach->setStatic(true);
        reach->setTrigger(true);
        reach->setSize({2.4f, 2.4f, 2.4f});
        reach->setCenter({0, 1.2f, 0});
        engine::GameObject* spiralObject = e.createObject("Spiral", &altar->transform());
        spiralObject->transform().setLocalPosition({0, 1.4f, 0});
        auto* spiral = spiralObject->addComponent<engine::ParticleSystem>();
        spiral->setMaxParticles(40);
        spiral->rateOverTime = 12;
        spiral->lifetimeMin = spiral->lifetimeMax = 1.5f;
        spiral->speedMin = spiral->speedMax = 1;
        spiral->spread = 0.3f;
        spiral->startSize = 0.2f;
        spiral->endSizeFactor = 0.1f;
        spiral->startColor = p.colour;
        spiral->endColor = {p.colour.r, p.colour.g, p.colour.b, 0};
        spiral->material = engine::Material::create("Particles/Billboard", "AltarSpiral");
        auto* controller = altar->addComponent<AltarController>();
        controller->skill = p.skill;
        controller->spiral = spiral;
        SetOnTerrain::Set(altar->transform(), 30, false, 0);
    }
}

// The island's description from the baker; without one (a build that did not bake the islands)
// the island is open sea around the entry point, so the game still runs and says why.
IslandDescription describe(engine::Engine& e, const IslandInfo& info) {
    std::string error = "no island description";
    if (auto text = e.assets().text(std::string(kIslandFolder) + "/" + info.sceneName + ".scene"))
        if (std::optional<IslandDescription> d = IslandDescription::Parse(*text, error)) return *d;
    engine::Log::error("Island {} cannot be built: {}", info.sceneName, error);
    IslandDescription none;
    none.islandId = info.id;
    none.sceneName = info.sceneName;
    none.meshScale = 400;
    none.enterPoint = {0, 1, 0};
    return none;
}

// The creatures' paths: baked from the island's heights as the scene loads.
void bakeNavigation(engine::Engine& e, const IslandDescription& d) {
    auto* nav = e.system<engine::Navigation>();
    if (!nav) return;
    nav->setNavMesh(nullptr);
    auto bytes = e.assets().text(std::string(kIslandFolder) + "/" + d.heightsFile);
    std::optional<std::vector<float>> heights = bytes ? d.ReadHeights(*bytes) : std::nullopt;
    if (!heights) return; // the ground already said why
    std::string error;
    if (auto mesh = IslandNavigation::Build(d, *heights, error))
        nav->setNavMesh(std::move(mesh));
    else
        engine::Log::error("Island {} has no navigation mesh: {}", d.sceneName, error);
}

void buildIsland(engine::Engine& e, const IslandInfo& info) {
    engine::GameObject* sun = Scenery::daylight(e);
    const IslandDescription d = describe(e, info);
    if (auto* world = e.system<engine::PhysicsWorld>()) PlayerLayers::name(*world);
    if (!d.heightsFile.empty()) {
        engine::GameObject* terrain = IslandGround::Build(e, d, kIslandFolder);
        // On capable devices the ground and its grass are drawn from the island's maps.
        if (terrain) IslandRuntimeTerrain::Build(e, d, kIslandFolder, *terrain);
        bakeNavigation(e, d);
    }
    // The water surface: rays from below find it, bodies pass through. Two triangles, since a ray
    // against a box this wide and thin loses the hit.
    engine::GameObject* water = e.createObject("WaterSurface");
    water->setLayer(PlayerLayers::Water);
    water->transform().setPosition({0, d.seaLevel, 0});
    const float reach = 10000; // the open sea all round, as far as anyone swims
    auto* surface = water->addComponent<engine::MeshCollider>();
    surface->setMesh({{-reach, 0, -reach}, {reach, 0, -reach}, {reach, 0, reach}, {-reach, 0, reach}},
                     {0, 2, 1, 0, 3, 2});
    surface->setTrigger(true);

    engine::GameObject* links = e.createObject("IslandLinks");
    auto* l = links->addComponent<IslandLinks>();
    engine::GameObject* enter = e.createObject("EnterPoint", &links->transform());
    enter->transform().setLocalPosition(d.enterPoint);
    l->enterPoint = enter;
    l->groundPlane = e.createObject("GroundPlane", &links->transform());
    l->mapSize = int(2 * d.meshScale); // the island map covers the whole terrain
    l->minimap = IslandGround::Minimap(e, d, kIslandFolder);

    // Building: the placement controller and the pieces, ready before a slot's records arrive;
    // the building screen over the HUD opens build mode.
    auto* build = e.createObject("BuildScript")->addComponent<BuildScript>();
    engine::GameObject* pieces = e.createObject("Buildings");
    auto* placed = pieces->addComponent<SpawnBuildingController>();
    placed->buildScript = build;
    engine::Ref<PanelBuilding> buildingScreen;
    if (e.assets().text("ui/building"))
        if (engine::GameObject* ui = engine::UiLayout::load(e, "ui/building"))
            if (auto* screen = ui->getComponent<PanelBuilding>()) {
                screen->buildScript = build;
                buildingScreen = screen;
            }

    // The root holds the player and the slot saves; AutoSave sits beside the save manager.
    engine::GameObject* root = e.createObject("SceneIsland");
    auto* island = root->addComponent<SceneIsland>();
    auto* autoSave = root->addComponent<AutoSave>();
    auto* save = root->addComponent<SaveManager>();
    save->autoSave = autoSave;
    autoSave->saveManager = save;
    island->saveManager = save;
    // The models of the items the player holds, which the pool hands out by item name.
    if (auto items = ParseObjects::instance().items()) ItemModels::Register(e.templates(), *items);
    // The player's body with its controls and the orbit camera that follows it.
    const PlayerRig rig = PlayerRig::build(e, &root->transform(), d.enterPoint);
    engine::GameObject* player = rig.player;
    island->player = player;
    rig.control->groundPlaneY = l->groundPlane->transform().position().y;
    rig.control->sendToBed = [save] { save->SetPlayerOnBedPosition(); };
    rig.control->sendToEntry = [island] {
        const PlayerScene::Pose entry = island->EnterPoint();
        island->Teleport(entry.position, entry.rotation);
    };
    PanelDie::teleportOnDeath = [] {
        if (SceneIsland* i = SceneIsland::instance())
            if (i->saveManager) i->saveManager->TeleportOnDeath();
    };
    // The player's sounds: the hub's, the character's and the interface's.
    PlayerSound::Build(e, &root->transform(), rig.character);
    // The stage the character screen films its live picture on.
    PanelPlayerPaperDollPreviewIsland::Build(e, &root->transform());
    // The bow, the trigger volume that finds what is near, and the skills; what the action
    // button finds around the player.
    const PlayerCombatRig combat = PlayerCombatRig::build(e, rig);
    player->addComponent<IslandInteraction>()->autoTarget = combat.autoTarget;
    // An activator the trigger volume first reaches is found and marked on the map.
    if (combat.autoTarget) combat.autoTarget->onFound = [](engine::GameObject& o) { IslandInteraction::Found(o); };
    island->playerAutoTarget = combat.autoTarget;
    auto* desktop = player->addComponent<DesktopControls>();
    desktop->control = rig.control;
    desktop->camera = rig.camera;
    desktop->building = buildingScreen;
    desktop->skills = combat.skills;
    addAltars(e, d.enterPoint);
    IslandActivators::Place(e, d.enterPoint);
    // The play clock, the needs and buffs, and the bags the player drops, which come down onto the ground.
    root->addComponent<UpdateGameTime>();
    root->addComponent<StatsCounter>();
    root->addComponent<BuffCountdown>();
    root->addComponent<ComfortManager>();
    addDropBags(e, *root, *island);
    engine::GameObject* cam = rig.mainCamera;
    cam->getComponent<engine::Camera>()->farClipPlane = 1500;
    // The quality level's view distance, and the layers drawn by it: the camera's far clip and
    // the world's streaming take it up as it is applied.
    auto* clip = rig.cameraRig->addComponent<CameraClipLayer>();
    clip->camera = engine::Ref<engine::Camera>(cam->getComponent<engine::Camera>());
    clip->viewDistanceApplied = [] {
        if (engine::Camera* main = engine::Camera::main())
            main->farClipPlane = float(MyGameManager::cameraDistance());
        WorldCellLoader::Current().UpdateCameraDistance();
    };

    // The sky clock turns the sun through the day (the save keeps its hour); the sky, the
    // weather and its rain, the animated sea and the camera's haze and underwater veil.
    IslandEnvironment::Setup env;
    env.sun = sun;
    env.mainCamera = cam;
    env.shadowTarget = cam;
    env.sea = e.find("Sea");
    env.seaLevel = d.seaLevel;
    env.qualityLevel = MyGameManager::qualityLevel();
    env.debugWeather = BuildSettings::isDebug;
    env.services = std::make_shared<IslandWeather>();
    env.rainSound = SoundBank::clip("rain_loop");
    // Snow on the summits, above seven tenths of the relief.s height scale.
    if (!d.heightsFile.empty()) env.snowLine = 0.7f * d.elevationScale;
    const IslandEnvironment::Parts sky = IslandEnvironment::Build(e, env);
    // The sky's calendar counts the days survived.
    sky.skyObject->addComponent<SkyTime>()->services = std::make_shared<IslandSkyDays>();

    // The island's objects stream in around the player from the baked cells, through the pool,
    // which also hands out the arrows.
    PlayerCombatRig::RegisterProjectiles(e.templates());
    e.createObject("PullObjects")->addComponent<PullObjects>();
    BuildCreatureScene(e, *root, player, cam, d.meshScale, d.seaLevel);
    // The layers it draws by the view distance, now that the creatures have named theirs.
    if (auto* world = e.system<engine::PhysicsWorld>())
        clip->list = CameraClipLayer::ListFor(world->layers());
    engine::GameObject* world = e.createObject("World");
    auto* loader = e.createObject("WorldLoader")->addComponent<WorldToCellLoad>();
    loader->WorldObject = world;
    loader->TargetPoint = player;
    if (!d.cellsFile.empty()) loader->filePath = std::string(kIslandFolder) + "/" + d.cellsFile;
    island->worldLoader = loader;
    // The resources the player used up stay hidden and come back on the play clock.
    e.createObject("SpawnResourceController")->addComponent<SpawnResourceController>();
    if (e.system<engine::Renderer>()) {
        // The slot's cover picture: a camera at the player's view, switched on only for the shot.
        engine::GameObject* shot = e.createObject("ScreenshotCamera", &cam->transform());
        auto* shotCamera = shot->addComponent<engine::Camera>();
        shotCamera->farClipPlane = cam->getComponent<engine::Camera>()->farClipPlane;
        shotCamera->setEnabled(false);
        // The cover picture leaves out far creatures, less so at higher quality.
        auto* culling = shot->addComponent<CameraCulling>();
        culling->drawLayers = {"NPC"};
        culling->drawDistances = {200};
        root->addComponent<IslandScreenshot>()->camera = shotCamera;
        // The developer's screenshot keys.
        root->addComponent<HiResScreenShots>();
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
    WorldTemplates::Register(engine.templates());
    BuildingPieces::Register(engine.templates());
    RegisterCreatures(engine.templates());
    for (const IslandInfo& island : islands())
        engine.scenes().registerScene(
            island.sceneName, [island](engine::Engine& e, engine::Scene&) { buildIsland(e, island); });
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
    if (demo) {
        // A creature walks in along the beach on the right to its prey; a short walk, for the
        // first run's buttons come up when it arrives.
        DemoCreatureStage::Install(&MenuDemoCreatures::Instance());
        engine::GameObject* start = e.createObject("DemoStart");
        start->transform().setPosition({7.5f, 0.25f, 23.5f});
        engine::GameObject* end = e.createObject("DemoEnd");
        end->transform().setPosition({1, 0.06f, 22.5f});
        for (const char* creature : {"Pachycephalosaurus", "Allosaurus", "Stegosaurus"})
            demo->dinos.push_back({std::string("prefab/Dinos/") + creature, start, end, 1});
        demo->preyTemplate = "prefab/Dinos/Pray";
    }
    Scenery::camera(e, {-8, 4, -8}, {-11, 3, 20}, 1500);
}

} // namespace IslandScenes
