/*
 * Builds the island's environment objects and wires their components to one another. Build runs
 * the helpers in dependency order: the clock first, since the sky and the camera's veil refer to
 * it, then the sky, then the rain before the weather that refers to it. Optional parts hang on
 * fields of Setup and are left out when those are empty. The helpers only set starting values and
 * references; the components do the work afterwards.
 */
#include "environment/IslandEnvironment.h"

#include "environment/AtmosphereCreator.h"
#include "environment/EnvironmentShaders.h"
#include "environment/EnvironmentTextures.h"
#include "environment/RainController.h"
#include "environment/ScreenSpaceFog.h"
#include "environment/ShadowsCreator.h"
#include "environment/SkyDome.h"
#include "environment/SkyWeather.h"
#include "environment/SkyboxSwap.h"
#include "environment/SnowBox.h"
#include "environment/UnderwaterTint.h"
#include "environment/WaterCircle.h"
#include "environment/WaterPlusScript.h"
#include "environment/WeatherUpdateer.h"

#include "engine/app/Engine.h"
#include "engine/audio/AudioSource.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"

namespace IslandEnvironment {

namespace {

SkyboxSwap::Textures constSet(const EnvironmentTextures::SkySet& set) {
    return SkyboxSwap::Textures(set.begin(), set.end());
}

AtmosphereCreator* addClock(const Setup& s) {
    auto* clock = s.sun->addComponent<AtmosphereCreator>();
    clock->changeTimeOfDay = true;
    clock->oceanHeight = s.seaLevel;
    clock->qualityLevel = s.qualityLevel;
    // The island's own colours: a warm low sun, a white noon and a pale blue moon.
    clock->horizonSunColor = {1, 0.5f, 0.25f, 1};
    clock->noonSunColor = {1, 0.96f, 0.88f, 1};
    clock->moonColor = {0.22f, 0.28f, 0.45f, 1};
    clock->oceanColor = {0.02f, 0.2f, 0.35f, 1};
    return clock;
}

// The one material goes to both the swap component and the renderer's settings, so what SkyboxSwap
// changes on it shows in the drawn sky.
void addSky(engine::Engine& e, engine::GameObject& skyObject, SkyDome& sky) {
    auto material = engine::Material::create("Environment/Sky", "Sky");
    material->setTexture("_CloudTex", std::shared_ptr<const engine::Texture>(EnvironmentTextures::Clouds()));
    auto* swap = skyObject.addComponent<SkyboxSwap>();
    swap->SkyboxMaterial = material;
    swap->DayTextures = constSet(EnvironmentTextures::Sky(EnvironmentTextures::SkyPhase::Day));
    swap->EveningTextures = constSet(EnvironmentTextures::Sky(EnvironmentTextures::SkyPhase::Evening));
    swap->NightTextures = constSet(EnvironmentTextures::Sky(EnvironmentTextures::SkyPhase::Night));
    swap->sky = engine::Ref<SkyDome>(&sky);
    // Without a renderer system the sky is still built; just the skybox setting is skipped.
    if (engine::Renderer* r = e.system<engine::Renderer>()) r->settings().skybox = material;
}

// The drops come from a child object, so the emitter follows the controller's object, while
// world-space simulation leaves drops already falling where they are.
RainController* addRain(engine::Engine& e, const Setup& s) {
    engine::GameObject* rainObject = e.createObject("Rain");
    auto* rain = rainObject->addComponent<RainController>();
    rain->services = s.services;
    engine::GameObject* drops = e.createObject("RainParticles", &rainObject->transform());
    auto* ps = drops->addComponent<engine::ParticleSystem>();
    // At a lifetime of 1.1 seconds the cap allows a steady rate of about 2180 drops a second (2400
    // / 1.1); a higher rate would run into it.
    ps->setMaxParticles(2400);
    ps->simulationSpace = engine::ParticleSpace::World;
    ps->boxExtents = {18, 1, 18};
    ps->direction = {0, -1, 0};
    ps->spread = 0.04f;
    ps->speedMin = 24;
    ps->speedMax = 30;
    // At its starting speed a drop falls between 26.4 (24 × 1.1) and 33 (30 × 1.1) units, so speed
    // and lifetime together set the depth of the rain.
    ps->lifetimeMin = ps->lifetimeMax = 1.1f;
    ps->startSize = 0.06f;
    ps->startColor = {0.86f, 0.9f, 0.97f, 0.8f};
    ps->endColor = {0.86f, 0.9f, 0.97f, 0.6f};
    ps->alignment = engine::ParticleAlignment::Vertical;
    ps->aspect = 16;
    // No drops at first: the emission rate has to be raised through rain->ps.
    ps->rateOverTime = 0;
    auto material = engine::Material::create("Particles/Billboard", "Rain");
    material->setMainTexture(EnvironmentTextures::RainDrop());
    ps->material = material;
    rain->ps = engine::Ref<engine::ParticleSystem>(ps);
    // Without a clip sndRain is not set here. With one, the loop begins at volume 0, so the rain
    // is silent until the volume is raised.
    if (s.rainSound) {
        auto* source = rainObject->addComponent<engine::AudioSource>();
        source->setClip(s.rainSound);
        source->setLoop(true);
        source->setVolume(0);
        rain->sndRain = engine::Ref<engine::AudioSource>(source);
    }
    return rain;
}

// Built like the rain, but with a fixed rate and playOnAwake off, so the system has to be started
// before flakes fall.
SnowBox* addSnow(engine::Engine& e, float snowLine) {
    engine::GameObject* snowObject = e.createObject("Snow");
    auto* snow = snowObject->addComponent<SnowBox>();
    snow->snowLine = snowLine;
    engine::GameObject* flakes = e.createObject("SnowParticles", &snowObject->transform());
    auto* ps = flakes->addComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    // Room for the steady state: 180 flakes a second living 8 seconds make 1440 at once, below the
    // 1600 allowed.
    ps->setMaxParticles(1600);
    ps->simulationSpace = engine::ParticleSpace::World;
    ps->boxExtents = {22, 1, 22};
    ps->direction = {0, -1, 0};
    ps->spread = 0.35f;
    ps->speedMin = 1.2f;
    ps->speedMax = 2.2f;
    ps->lifetimeMin = ps->lifetimeMax = 8;
    ps->startSize = 0.14f;
    ps->startColor = {1, 1, 1, 0.95f};
    ps->endColor = {1, 1, 1, 0.6f};
    ps->rateOverTime = 180;
    auto material = engine::Material::create("Particles/Billboard", "Snow");
    material->setMainTexture(EnvironmentTextures::SnowFlake());
    ps->material = material;
    snow->ps = engine::Ref<engine::ParticleSystem>(ps);
    return snow;
}

// The material starts with the first normal map and the first foam map, so both lists must hold at
// least one entry.
void addSea(engine::GameObject& sea) {
    auto material = engine::Material::create("Environment/Water", "Sea");
    material->setTexture("_CausticsTex",
                         std::shared_ptr<const engine::Texture>(EnvironmentTextures::Caustics()));
    material->setTexture("_NormalMap",
                         std::shared_ptr<const engine::Texture>(EnvironmentTextures::WaterNormals()[0]));
    material->setTexture("_DUDVFoamMap",
                         std::shared_ptr<const engine::Texture>(EnvironmentTextures::WaterFoam()[0]));
    auto* water = sea.addComponent<WaterPlusScript>();
    water->waterMaterial = material;
    water->velocity = {0.012f, 0.007f};
    // Looks a texture up by name, normals before foam, so with equal names the normal map wins; an
    // unknown name gives null. It captures nothing, so it stays valid after this function returns.
    water->LoadTexture([](std::string_view name) -> WaterPlusScript::TexturePtr {
        const auto& normals = EnvironmentTextures::WaterNormals();
        const auto& foam = EnvironmentTextures::WaterFoam();
        for (const auto* list : {&normals, &foam})
            for (const auto& t : *list)
                if (t->name() == name) return t;
        return nullptr;
    });
    sea.addComponent<WaterPlusChildScript>();
}

void addRipples(engine::Engine& e, const Setup& s) {
    engine::GameObject* o = e.createObject("WaterCircle");
    auto* ps = o->addComponent<engine::ParticleSystem>();
    // At 1.6 rings a second living 1.8 seconds, about three are alive at once (2.88), well under
    // this cap.
    ps->setMaxParticles(16);
    ps->simulationSpace = engine::ParticleSpace::World;
    ps->alignment = engine::ParticleAlignment::Horizontal;
    ps->rateOverTime = 1.6f;
    ps->speedMin = ps->speedMax = 0;
    ps->lifetimeMin = ps->lifetimeMax = 1.8f;
    ps->startSize = 0.8f;
    ps->endSizeFactor = 4;
    ps->startColor = {1, 1, 1, 0.55f};
    ps->endColor = {1, 1, 1, 0};
    auto material = engine::Material::create("Particles/Billboard", "Ripple");
    material->setMainTexture(EnvironmentTextures::Ripple());
    ps->material = material;
    auto* circle = o->addComponent<WaterCircle>();
    circle->height = s.seaLevel + 0.03f; // just above the surface, so the sea does not hide it
    circle->services = s.services;
}

// The clock is null when the scene has no sun; the veil is still added, with an empty reference.
void addCameraEffects(engine::GameObject& camera, AtmosphereCreator* clock) {
    auto* fog = camera.addComponent<ScreenSpaceFog>();
    fog->material = engine::Material::create("Environment/ScreenSpaceFog", "ScreenSpaceFog");
    auto* veil = camera.addComponent<UnderwaterTint>();
    veil->clock = engine::Ref<AtmosphereCreator>(clock);
    veil->material = engine::Material::create("Environment/Tint", "UnderwaterVeil");
}

} // namespace

// Pointers to absent parts stay null, so callers must check clock, shadows and snow before use;
// the sky, weather and rain are made in every case.
Parts Build(engine::Engine& e, const Setup& s) {
    // Comes first because the helpers create materials by shader name.
    EnvironmentShaders::Register();
    Parts parts;
    if (s.sun) parts.clock = addClock(s);
    if (s.sun && s.shadowTarget) {
        // Beside the clock, which turns the sun the shadows fall from.
        parts.shadows = s.sun->addComponent<ShadowsCreator>();
        parts.shadows->cameraTarget = s.shadowTarget;
        parts.shadows->debugMode = false;
        // The island's values: 1024 texels over 50 m (5 cm) is sharp enough for a phone's screen
        // and a quarter of the fill of the default; the wide map every other turn at most.
        parts.shadows->dynamicShadowResolution = 1024;
        parts.shadows->semiDynamicShadowResolution = 1024;
        parts.shadows->semiDynamicRenderXframe = 2;
    }
    engine::GameObject* skyObject = e.createObject("Sky");
    parts.skyObject = skyObject;
    parts.sky = skyObject->addComponent<SkyDome>();
    parts.sky->sunClock = engine::Ref<AtmosphereCreator>(parts.clock);
    addSky(e, *skyObject, *parts.sky);
    parts.rain = addRain(e, s);
    parts.weather = skyObject->addComponent<SkyWeather>();
    parts.weather->services = s.services;
    parts.weather->rainController = engine::Ref<RainController>(parts.rain);
    if (s.debugWeather) skyObject->addComponent<WeatherUpdateer>();
    // Tests for presence, not value, so a snow line at height 0 still gives snow.
    if (s.snowLine) parts.snow = addSnow(e, *s.snowLine);
    if (s.sea) {
        addSea(*s.sea);
        addRipples(e, s);
    }
    if (s.mainCamera) addCameraEffects(*s.mainCamera, parts.clock);
    return parts;
}

} // namespace IslandEnvironment
