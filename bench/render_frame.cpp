// What the renderer's own work costs per object and frame (culling, sorting, submission), with a
// backend that does nothing, so the figure is ours and not the driver's. Two cases: every object
// in view, and every object beyond its layer's cull distance; their ratio is what culling saves.
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/Renderer.h"
#include "engine/testing/Harness.h"

#include <benchmark/benchmark.h>

using namespace engine;

namespace {

class SilentBackend : public RenderBackend {
public:
    void beginFrame(glm::ivec2) override {}
    void beginPass(const CameraPass&) override {}
    void drawSky(const Material&, const Shader&) override {}
    void draw(const DrawCall& c) override { benchmark::DoNotOptimize(c.mesh); }
    void drawParticles(const ParticleBatch& b) override { benchmark::DoNotOptimize(b.instances); }
    void endPass() override {}
    void drawUi(const UiDrawList&) override {}
    Image readPixels(const RenderTexture*) override { return {}; }
    void endFrame() override {}
};

void frame(benchmark::State& state, bool culled) {
    engine::testing::Harness h;
    Renderer renderer(std::make_unique<SilentBackend>());
    GameObject* camObject = h.engine().createObject("cam");
    Camera* cam = camObject->addComponent<Camera>();
    cam->layerCullDistances[9] = culled ? 1.0f : 0.0f;
    auto mesh = PrimitiveMeshes::cube();
    std::vector<std::shared_ptr<Material>> materials;
    for (int i = 0; i < 8; ++i)
        materials.push_back(Material::create("Standard"));
    const int count = int(state.range(0));
    for (int i = 0; i < count; ++i) {
        GameObject* o = h.engine().createObject("o");
        o->setLayer(9);
        o->transform().setPosition({float(i % 40) - 20, float(i / 40 % 20) - 10, 30 + float(i / 800)});
        o->addComponent<MeshFilter>(mesh);
        o->addComponent<MeshRenderer>(materials[std::size_t(i) % materials.size()]);
    }
    h.step();
    for (auto _ : state)
        renderer.renderFrame();
    state.SetItemsProcessed(state.iterations() * count);
    state.counters["drawn"] = double(renderer.lastFrame().drawCalls);
}

void BM_FrameAllVisible(benchmark::State& s) {
    frame(s, false);
}
void BM_FrameAllCulled(benchmark::State& s) {
    frame(s, true);
}

} // namespace

BENCHMARK(BM_FrameAllVisible)->Arg(1000)->Arg(10000);
BENCHMARK(BM_FrameAllCulled)->Arg(1000)->Arg(10000);
