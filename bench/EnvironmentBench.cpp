// What the weather's particles and the sky, weather and sea cost the CPU per frame: a pool of
// 20,000 particles advanced one frame, the same handed to a backend that copies them as the GL
// backend copies them into its instance buffer, and one frame of every environment component of
// an island (sun clock, sky look, weather roller, rain, skybox and sea).
#include "environment/AtmosphereCreator.h"
#include "environment/RainController.h"
#include "environment/SkyDome.h"
#include "environment/SkyWeather.h"
#include "environment/SkyboxSwap.h"
#include "environment/WaterPlusScript.h"

#include "engine/objects/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

using namespace engine;

namespace {

constexpr int kParticles = 20000;

ParticleSystem* fullSystem(testing::Harness& h) {
    auto* ps = h->createObject("Rain")->addComponent<ParticleSystem>();
    ps->setMaxParticles(kParticles);
    ps->simulationSpace = ParticleSpace::World;
    ps->boxExtents = {20, 1, 20};
    ps->direction = {0, -1, 0};
    ps->speedMin = 24;
    ps->speedMax = 30;
    ps->lifetimeMin = ps->lifetimeMax = 1000; // none dies: the pool stays full
    ps->gravity = {0, -1, 0};
    ps->Emit(kParticles);
    return ps;
}

void BM_ParticleUpdate(benchmark::State& state) {
    testing::Harness h;
    ParticleSystem* ps = fullSystem(h);
    for (auto _ : state) {
        ps->Simulate(1.f / 60);
        benchmark::DoNotOptimize(ps->instances());
    }
    state.SetItemsProcessed(state.iterations() * ps->particleCount());
}

/// Copies each batch into storage of its own, as a device upload reads it.
class CopyingBackend : public RenderBackend {
public:
    void beginFrame(glm::ivec2) override {}
    void beginPass(const CameraPass&) override {}
    void drawSky(const Material&, const Shader&) override {}
    void draw(const DrawCall&) override {}
    void drawParticles(const ParticleBatch& b) override {
        const std::size_t bytes = std::size_t(b.count) * 2 * sizeof(glm::vec4);
        if (m_buffer.size() < bytes) m_buffer.resize(bytes);
        std::memcpy(m_buffer.data(), b.instances, bytes);
        benchmark::ClobberMemory();
    }
    void endPass() override {}
    void drawUi(const UiDrawList&) override {}
    Image readPixels(const RenderTexture*) override { return {}; }
    void endFrame() override {}

private:
    std::vector<std::uint8_t> m_buffer;
};

void BM_ParticleUpdateAndUpload(benchmark::State& state) {
    testing::Harness h;
    Renderer renderer(std::make_unique<CopyingBackend>());
    h->createObject("cam")->addComponent<Camera>();
    ParticleSystem* ps = fullSystem(h);
    ps->material = Material::create("Particles/Billboard");
    for (auto _ : state) {
        ps->Simulate(1.f / 60);
        renderer.renderFrame();
    }
    state.SetItemsProcessed(state.iterations() * ps->particleCount());
}

void BM_SkyWeatherAndSeaFrame(benchmark::State& state) {
    testing::Harness h;
    h->addSystem(std::make_unique<Renderer>(std::make_unique<CopyingBackend>()));
    h->createObject("Main Camera")->addComponent<Camera>();
    GameObject* sun = h->createObject("Sun");
    sun->addComponent<Light>();
    auto* clock = sun->addComponent<AtmosphereCreator>();
    GameObject* skyObject = h->createObject("Sky");
    auto* sky = skyObject->addComponent<SkyDome>();
    sky->sunClock = Ref<AtmosphereCreator>(clock);
    auto* swap = skyObject->addComponent<SkyboxSwap>();
    swap->SkyboxMaterial = Material::create("Standard");
    auto* rain = h->createObject("Rain")->addComponent<RainController>();
    auto* weather = skyObject->addComponent<SkyWeather>();
    weather->rainController = Ref<RainController>(rain);
    auto* water = h->createObject("Sea")->addComponent<WaterPlusScript>();
    water->waterMaterial = Material::create("Standard");
    h.step();
    weather->isRainNow = true;
    weather->Weather = SkyWeatherType::Fog;
    weather->UpdateWeather();
    for (auto _ : state) {
        clock->Advance(1.f / 60);
        sky->LateUpdate();
        weather->Update();
        rain->FixedUpdate();
        swap->Update();
        water->Step(0.02f);
    }
}

} // namespace

BENCHMARK(BM_ParticleUpdate);
BENCHMARK(BM_ParticleUpdateAndUpload);
BENCHMARK(BM_SkyWeatherAndSeaFrame);
