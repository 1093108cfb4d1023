#include "flow/MainMenuDemo.h"

#include "flow/PanelMenu.h"
#include "flow/SaveController.h"
#include "flow/SceneMenu.h"

#include "core/MyGameManager.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/scenes/SceneManager.h"
#include "engine/settings/SettingsStore.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

namespace {
constexpr const char* kDemo = "demo";
} // namespace

int MainMenuDemo::QualityForFps(float averageFps) {
    // A NaN average fails both tests and gives the lowest level.
    if (averageFps > 40) return 2;
    if (averageFps > 20) return 1;
    return 0;
}

void MainMenuDemo::Start() {
    engine::SettingsStore& settings = engine().settings();
    const int slot = SaveController::CurrentSlot();
    const bool longStart = !ShortStart(slot, settings.getInt(kDemo, 0));
    if (longStart) settings.setInt(kDemo, 1);
    if (SceneMenu::instance() && PanelMenu::Instance())
        BringUpInterface(longStart);
    else if (debugLoadUI)
        startRoutine(LoadInterface(longStart));
    StartTrees();
    StartNessy();
}

void MainMenuDemo::BringUpInterface(bool staged) {
    if (SceneMenu* root = SceneMenu::instance())
        if (engine::Canvas* c = root->canvas()) c->setEnabled(true);
    if (!staged) return;
    if (PanelMenu* menu = PanelMenu::Instance()) {
        menu->FadeIn();
        uiHidden = true;
    }
}

engine::Routine MainMenuDemo::LoadInterface(bool staged) {
    engine().scenes().loadSceneAsync("UI_Menu", engine::LoadSceneMode::Additive);
    co_await engine::waitSeconds(1);
    BringUpInterface(staged);
}

void MainMenuDemo::ShowInterface() {
    if (!uiHidden) return;
    if (PanelMenu* menu = PanelMenu::Instance()) menu->AnimateShow();
    uiHidden = false;
}

void MainMenuDemo::StartTrees() {
    auto& tweens = engine::Tweens::of(engine());
    float delay = 0;
    for (auto& ref : trees) {
        engine::GameObject* tree = ref.get();
        if (!tree) continue;
        const engine::Curve ease = wind;
        tweens.localRotate(tree->transform(), {-0.8f, 0, 0}, windTime)
            ->setRelative()
            .setEase([ease](float t) { return ease.evaluate(t); })
            .setDelay(delay)
            .setLoops(-1, engine::LoopType::Restart);
        delay += 1;
    }
}

void MainMenuDemo::StartNessy() {
    engine::GameObject* n = nessy.get();
    if (!n) return;
    engine::Transform& t = n->transform();
    t.setLocalPosition(t.localPosition() - glm::vec3(0, nessyHeight, 0));
    auto& tweens = engine::Tweens::of(engine());
    const engine::Curve ease = nessyFloat;
    auto rise = tweens.localMoveY(t, nessyHeight, nessyTime);
    rise->setRelative().setEase([ease](float x) { return ease.evaluate(x); });
    auto seq = tweens.sequence();
    seq->append(rise).appendInterval(nessyDelay);
    seq->setDelay(nessyDelay * 2);
    seq->setLoops(-1, engine::LoopType::Restart);
}

void MainMenuDemo::Update() {
    // No creature walks on stage to bring the buttons in, so they come as soon as they wait.
    ShowInterface();
    BenchStep(engine().time().deltaTime());
}

void MainMenuDemo::BenchStep(float frameSeconds) {
    if (frameSeconds >= 1) return;
    if (benchTimer > 0) ++frames;
    benchTimer += frameSeconds;
}

void MainMenuDemo::StoreQuality() {
    if (MyGameManager::isQualitySet()) return;
    const float avg = float(frames) / benchTimer;
    engine::Log::info("Avg fps ={} | {} | {}", avg, frames, benchTimer);
    MyGameManager::qualityLevel(QualityForFps(avg));
}

void MainMenuDemo::OnDestroy() {
    StoreQuality();
}
