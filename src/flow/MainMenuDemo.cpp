/*
 * Runs the main menu's live backdrop: a creature walks from a start point to an end point, then
 * roars, eats or idles, while trees sway and another object rises in a loop. Start decides between
 * a long start, where the menu stays faded until the creature arrives, and a short one, where it
 * is usable straight away. Update then moves the creature, brings in waiting buttons and handles
 * respawn requests. It also counts frames, and the average picks a quality level when the
 * component is destroyed.
 */
#include "flow/MainMenuDemo.h"

#include "flow/DemoCreatureStage.h"
#include "flow/PanelMenu.h"
#include "flow/SaveController.h"
#include "flow/SceneMenu.h"

#include "core/MyGameManager.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scenes/SceneManager.h"
#include "engine/settings/SettingsStore.h"
#include "engine/templates/Templates.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tweens.h"

#include <glm/gtc/quaternion.hpp>

#include <cmath>

namespace {
constexpr const char* kDemo = "demo";
} // namespace

// Both limits are exclusive: 41 gives level 2, exactly 40 gives 1 and exactly 20 gives 0.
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
    // The long start puts the creature on stage first; a first run's creature is the third.
    if (longStart) Spawn();
    if (SceneMenu::instance() && PanelMenu::Instance())
        BringUpInterface(longStart);
    else if (debugLoadUI)
        startRoutine(LoadInterface(longStart));
    // The flag is set only after Spawn has read it, because Spawn forces the third creature while
    // it is still 0.
    if (longStart)
        settings.setInt(kDemo, 1);
    else
        Spawn();
    StartTrees();
    StartNessy();
}

// Enables the menu canvas; only a staged start also fades the panel and sets uiHidden, which
// ShowInterface later needs in order to act.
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
    // Waits a fixed second, not for the load to report completion; if the menu objects are still
    // absent then, BringUpInterface does nothing.
    co_await engine::waitSeconds(1);
    BringUpInterface(staged);
}

// The uiHidden guard lets Update call this every frame while the show animation is started just
// once per hiding.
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
        // An empty reference is skipped without using up a delay step, so the trees present start
        // at 0, 1, 2 seconds and so on.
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
    // Lowered first so that the relative rise ends at the laid-out height: from y 0 with a height
    // of 3 it starts at -3, and a curve value of 1 brings it back to 0.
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

// Replaces the current creature and prey. Each early return below leaves currentDino empty, which
// makes Update show the menu buttons without waiting for an arrival.
void MainMenuDemo::Spawn() {
    if (engine::GameObject* old = currentDino.get()) engine().destroy(old);
    if (engine::GameObject* old = currentPrey.get()) engine().destroy(old);
    currentDino = nullptr;
    currentPrey = nullptr;
    if (engine().settings().getInt(kDemo, 0) == 0) forcedSlot = 2;
    if (dinos.empty()) return;
    // A forced slot outside the list falls back to a random pick.
    const std::size_t pick = forcedSlot >= 0 && std::size_t(forcedSlot) < dinos.size()
                                 ? std::size_t(forcedSlot)
                                 : std::size_t(engine().random().range(0, int(dinos.size())));
    // Cleared once used; otherwise Update would see a pending request and respawn on every frame.
    forcedSlot = -1;
    template_ = dinos[pick];
    const engine::GameObject* start = template_.startPoint.get();
    const engine::GameObject* end = template_.endPoint.get();
    if (!start || !end) return;
    tmpPos = start->transform().position();
    engine::GameObject* body = engine().templates().instantiate(template_.creatureTemplate, tmpPos,
                                                                glm::quat(1, 0, 0, 0), &transform());
    if (!body) return;
    DemoCreatureStage& stage = DemoCreatureStage::Current();
    const auto creature = stage.Stage(*body, template_.force);
    // A body the stage does not accept is destroyed before it becomes currentDino, so it never
    // walks.
    if (!creature) {
        engine().destroy(body);
        return;
    }
    currentDino = body;
    walkSpeed = creature->walkSpeed;
    canRoaring = creature->canRoar;
    canEat = creature->haveEatAnim && engine().random().value() > 0;
    glm::vec3 to = end->transform().position() - tmpPos;
    to.y = 0;
    // Turns the creature about the vertical axis only. The length test skips start and end points
    // that coincide horizontally, where normalizing would divide by zero.
    if (glm::dot(to, to) > 1e-6f) body->transform().setRotation(glm::quatLookAtLH(glm::normalize(to), glm::vec3(0, 1, 0)));
    _currentDinoState = DemoDinoState::moving;
    if (canEat && !preyTemplate.empty()) {
        const glm::vec3 dir = glm::normalize(end->transform().position() - start->transform().position());
        // The prey stands just past the end point, within the creature's stopping distance: a
        // distance of 2 puts it 1.8 beyond.
        const glm::vec3 at = end->transform().position() + dir * (0.9f * creature->stoppingDistance);
        if (engine::GameObject* prey = engine().templates().instantiate(
                preyTemplate, at, glm::quat(glm::radians(glm::vec3(0, 40, 0))), &transform()))
            currentPrey = prey; // no body of its own: nothing moves it
    }
}

// Leaves the moving state, which keeps StageStep from arriving again. A creature that roars and
// eats idles for 3 seconds before eating, and the buttons wait for that; in the other cases they
// appear at once.
void MainMenuDemo::Arrive() {
    engine::GameObject* body = currentDino.get();
    if (!body) return;
    DemoCreatureStage& stage = DemoCreatureStage::Current();
    if (canRoaring) {
        _currentDinoState = DemoDinoState::idle;
        stage.Roar(*body);
        if (canEat) {
            invoke(
                [this] {
                    _currentDinoState = DemoDinoState::eating;
                    ShowInterface();
                },
                3);
            return;
        }
        ShowInterface();
        return;
    }
    _currentDinoState = canEat ? DemoDinoState::eating : DemoDinoState::idle;
    if (!canEat) stage.Idle(*body);
    ShowInterface();
}

void MainMenuDemo::StageStep(float dt) {
    engine::GameObject* body = currentDino.get();
    const engine::GameObject* end = template_.endPoint.get();
    if (!body || !end) return;
    DemoCreatureStage& stage = DemoCreatureStage::Current();
    switch (_currentDinoState) {
    case DemoDinoState::eating:
        stage.Eat(*body);
        break;
    case DemoDinoState::idle:
        stage.Idle(*body);
        break;
    case DemoDinoState::moving:
        stage.Walk(*body);
        break;
    case DemoDinoState::roaring:
        break;
    }
    if (_currentDinoState != DemoDinoState::moving) return;
    const glm::vec3 target = end->transform().position();
    const float d = glm::distance(tmpPos, target);
    // Arrival within one unit also keeps the division by d below away from zero.
    if (d < 1) {
        Arrive();
        return;
    }
    // Capped at the remaining distance so a long frame cannot overshoot: 0.5 s at speed 2 moves 1
    // unit.
    const float step = std::min(dt * walkSpeed, d);
    // tmpPos follows the straight track between the points; the ground height found below changes
    // only the displayed position, so slopes do not affect progress.
    tmpPos += (target - tmpPos) / d * step;
    glm::vec3 at = tmpPos;
    // On the ground under the track, the creature's own body aside.
    if (const engine::PhysicsWorld* physics = engine().system<engine::PhysicsWorld>()) {
        engine::QueryFilter ground;
        ground.triggers = engine::QueryTriggers::Ignore;
        ground.ignore = body->getComponent<engine::Collider>();
        engine::RaycastHit hit;
        // The ray starts 50 above the track and reaches 150 below it; on a miss the creature stays
        // at track height.
        if (physics->raycast({tmpPos + glm::vec3(0, 50, 0), {0, -1, 0}}, 200, hit, ground)) at = hit.point;
    }
    body->transform().setPosition(at);
}

void MainMenuDemo::Update() {
    StageStep(engine().time().deltaTime());
    // With no creature on stage to bring the buttons in, they come as soon as they wait.
    if (!currentDino) ShowInterface();
    if (forcedSlot != -1) Spawn();
    BenchStep(engine().time().deltaTime());
}

// Frames of a second or longer, such as loading stalls, are left out of the average. The first one
// measured adds time but no count, so three frames of 0.02 s give 2 over 0.06 s.
void MainMenuDemo::BenchStep(float frameSeconds) {
    if (frameSeconds >= 1) return;
    if (benchTimer > 0) ++frames;
    benchTimer += frameSeconds;
}

// An already stored quality choice is kept. With nothing measured, 0 / 0 is NaN and QualityForFps
// returns the lowest level.
void MainMenuDemo::StoreQuality() {
    if (MyGameManager::isQualitySet()) return;
    const float avg = float(frames) / benchTimer;
    engine::Log::info("Avg fps ={} | {} | {}", avg, frames, benchTimer);
    MyGameManager::qualityLevel(QualityForFps(avg));
}

void MainMenuDemo::OnDestroy() {
    StoreQuality();
}
