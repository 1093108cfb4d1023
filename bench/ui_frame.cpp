// What a busy interface costs each frame: laying out and building the draw list of a grid of
// 200 buttons with labels (an inventory page and more), and hit-testing a tap on it. The frame
// benches run the interface's own end-of-frame work: on a still screen, and with one label
// changing every frame.
#include "engine/testing/Harness.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

struct Screen {
    engine::testing::Harness h;
    engine::UiSystem& ui = engine::UiSystem::of(h.engine());
    std::vector<engine::Text*> labels;
    Screen() {
        using namespace engine;
        ui.setScreenSize({1920, 1080});
        GameObject* c = h->createObject("C");
        c->addComponent<RectTransform>();
        auto* canvas = c->addComponent<Canvas>();
        canvas->setScaleMode(Canvas::ScaleMode::ScaleWithScreenSize);
        canvas->setReferenceResolution({1280, 720});
        GameObject* grid = h->createObject("Grid", &c->transform());
        auto* rt = grid->addComponent<RectTransform>();
        rt->setAnchors({0, 0}, {1, 1});
        rt->setSizeDelta({0, 0});
        auto* g = grid->addComponent<GridLayoutGroup>();
        g->cellSize = {60, 30};
        g->spacing = {4, 4};
        for (int i = 0; i < 200; ++i) {
            GameObject* b = h->createObject("Cell", &grid->transform());
            b->addComponent<RectTransform>();
            b->addComponent<UiImage>();
            b->addComponent<Button>();
            GameObject* l = h->createObject("Label", &b->transform());
            auto* lr = l->addComponent<RectTransform>();
            lr->setAnchors({0, 0}, {1, 1});
            lr->setSizeDelta({0, 0});
            auto* t = l->addComponent<Text>();
            t->setText("x" + std::to_string(i));
            t->setFontSize(14);
            t->setAlignment(TextAnchor::MiddleCenter);
            labels.push_back(t);
        }
        h.step();
    }
};

void layoutAndDraw(benchmark::State& state) {
    Screen s;
    engine::UiDrawList list;
    for (auto _ : state) {
        s.ui.updateLayout();
        list.clear();
        s.ui.buildDrawList(list);
        benchmark::DoNotOptimize(list.vertices.data());
    }
    state.counters["vertices"] = double(list.vertices.size());
}
BENCHMARK(layoutAndDraw);

void frameStill(benchmark::State& state) {
    Screen s;
    for (auto _ : state) {
        s.ui.lateFrame(s.h.engine());
        benchmark::DoNotOptimize(s.ui.drawList().vertices.data());
    }
}
BENCHMARK(frameStill);

void frameOneLabelChanging(benchmark::State& state) {
    Screen s;
    int n = 0;
    for (auto _ : state) {
        // Each label's text flips on each round of the 200, so every frame is a real change.
        s.labels[std::size_t(n % 200)]->setText((n / 200) % 2 ? "a" : "b");
        ++n;
        s.ui.lateFrame(s.h.engine());
        benchmark::DoNotOptimize(s.ui.drawList().vertices.data());
    }
}
BENCHMARK(frameOneLabelChanging);

void raycast(benchmark::State& state) {
    Screen s;
    s.ui.updateLayout();
    for (auto _ : state)
        benchmark::DoNotOptimize(s.ui.raycast({700, 500}));
}
BENCHMARK(raycast);

} // namespace
