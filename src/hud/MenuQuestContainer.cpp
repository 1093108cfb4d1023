/*
 * Drives a button whose indicator picture follows the state worked out from the presented quests.
 * Update calls Refresh once a second, Refresh calls apply only when the state changed, and apply
 * swaps the sprite and jolts it on Complete. A tap records an action, has the quests checked again
 * and shows the journal from the callback of the canvas switch. The jolt turns the indicator,
 * while the tutorial's shake turns the button itself.
 */
#include "hud/MenuQuestContainer.h"

#include "player/MyPlayer.h"
#include "base/TutorialController.h"
#include "hud/PanelOption.h"
#include "hud/PanelQuest.h"
#include "hud/QuestInfoPanel.h"
#include "hud/QuestScreenLooks.h"

#include "quests/AtomicAction.h"
#include "quests/AtomicActionChecker.h"
#include "quests/IncendentChecker.h"

#include "core/MyLoad.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiImage.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>

using Verdane::Incendent::QuestIndicatorState;

engine::Ref<MenuQuestContainer> MenuQuestContainer::s_instance;

namespace {
constexpr float kJoltDegrees = 20, kJoltLeg = 0.09f;
constexpr int kJoltLegs = 7;
} // namespace

void MenuQuestContainer::Awake() {
    s_instance = this;
}

void MenuQuestContainer::OnDestroy() {
    // Cleared only by its holder, so an instance that took over in Awake is not lost when an older
    // one goes.
    if (s_instance.get() == this) s_instance.reset();
}

void MenuQuestContainer::Init(Verdane::Incendent::IncendentChecker* checker, PanelQuest* journal,
                              Verdane::Timer::TimerChecker* timers) {
    QuestPresenter::Init(checker, timers);
    Panel = journal;
}

// The child found by name is kept in IndicatorReference, so the search runs once; a failed search
// is tried again on the next call. Callers must handle null.
engine::UiImage* MenuQuestContainer::Indicator() {
    if (!IndicatorReference)
        if (engine::Transform* t = gameObject().transform().find("MainIndicatorImage"))
            IndicatorReference = t->gameObject().getComponent<engine::UiImage>();
    return IndicatorReference.get();
}

void MenuQuestContainer::Start() {
    m_state = QuestIndicatorState::Time;
    // Applied directly, because m_state already holds Time: Refresh would see no change for that
    // state and leave the picture unset.
    apply(m_state);
}

void MenuQuestContainer::Update() {
    // Real time: the indicator keeps up while a window pauses the game.
    const float dt = float(engine().time().unscaledDeltaTime());
    m_sinceTick += dt;
    if (m_sinceTick >= 1) {
        // Reset rather than reduced by 1, so a long frame causes one refresh and not a burst.
        m_sinceTick = 0;
        Refresh();
    }
    // This count runs in every state. If Complete begins 10 s into it, apply jolts at once and the
    // next jolt follows 5 s later.
    m_sinceJolt += dt;
    if (m_sinceJolt >= kJoltEvery) {
        m_sinceJolt = 0;
        if (m_state == QuestIndicatorState::Complete) jolt();
    }
}

void MenuQuestContainer::Refresh() {
    // The state needs the set of quests, not their order: no sort, no log scan per comparison.
    CheckPresentedQuests(false);
    const QuestIndicatorState s = CheckIndicatorState(PresentedQuests, TimerCheck);
    if (s != m_state) apply(s);
}

void MenuQuestContainer::apply(QuestIndicatorState state) {
    // Stored before the indicator is looked up, so IndicatorState() is right even without a
    // picture.
    m_state = state;
    engine::UiImage* indicator = Indicator();
    if (!indicator) return;
    const std::string sprite = quest_looks::IndicatorSprite(state);
    // An empty sprite name means the state has nothing to show, so the whole object is hidden.
    indicator->gameObject().setActive(!sprite.empty());
    if (sprite.empty()) return;
    indicator->setSprite(quest_looks::Sprite(engine(), sprite));
    if (state == QuestIndicatorState::Complete) jolt();
}

float MenuQuestContainer::IndicatorAngle() const {
    // Reads the stored reference without searching, so the angle is 0 until Indicator() has found
    // the image.
    engine::UiImage* i = IndicatorReference.get();
    if (!i) return 0;
    return glm::degrees(glm::eulerAngles(i->gameObject().transform().localRotation()).z);
}

// Swings the indicator from +20 degrees through seven legs of 0.09 s, to -20, +20 and so on, about
// 0.63 s in all.
void MenuQuestContainer::jolt() {
    engine::UiImage* indicator = Indicator();
    if (!indicator) return;
    ++m_jolts;
    engine::Ref<engine::GameObject> ref(&indicator->gameObject());
    auto& tweens = engine::Tweens::of(engine());
    tweens.kill(&indicator->gameObject());
    // The angle is tweened as a number, so a swing through 0 never goes the long way round.
    auto angle = std::make_shared<float>(kJoltDegrees);
    // Writes each value back to the shared angle, so the next leg's getter reads where the last
    // one stopped. The object is checked on each step because it may go before the tween ends.
    auto turn = [ref, angle](const float& v) {
        *angle = v;
        if (engine::GameObject* o = ref.get())
            o->transform().setLocalRotation(glm::angleAxis(glm::radians(v), glm::vec3(0, 0, 1)));
    };
    turn(kJoltDegrees);
    auto seq = tweens.sequence();
    for (int i = 0; i < kJoltLegs; ++i) {
        const float to = (i % 2 == 0) ? -kJoltDegrees : kJoltDegrees;
        auto leg = tweens.value([angle] { return *angle; }, turn, to, kJoltLeg);
        leg->setEase(engine::Ease::Linear);
        seq->append(leg);
    }
    // Leg 6, the last, is even and ends at -20, so the indicator has to be set upright here.
    seq->onComplete([turn] { turn(0.f); });
    seq->setUnscaled();
}

void MenuQuestContainer::OpenMenuClick() {
    auto record = std::make_unique<Verdane::Incendent::AtomicButton>();
    auto what = std::make_unique<Verdane::Incendent::ActionEntityWhatButton>();
    what->Amount = 1;
    record->What = std::move(what);
    Verdane::Incendent::AtomicActionChecker::AddAction(std::move(record), false);
    OpenWindow();
    // Tested here and not in OpenWindow, so opening the window by other code does not advance the
    // tutorial.
    if (MyPlayer::instance().tutorial.AppleQuestTutorialStep == TutorialManager::ApplePressQuestMenu)
        TutorialController::Current().NextStepQuest();
}

void MenuQuestContainer::OpenWindow() {
    if (Checker) Checker->CheckIncendents();
    PanelQuest* journal = Panel.get();
    if (journal)
        if (engine::GameObject* canvas = journal->Canvas.get()) {
            engine::Ref<MenuQuestContainer> self(this);
            // The journal is shown by the callback, which holds a Ref because the button may be
            // gone by the time it runs.
            CanvasSwitcher::SwitchOnCanvas(*canvas, [self] {
                if (MenuQuestContainer* b = self.get()) b->PanelQuestShow();
            });
        }
    StopMenuShakeAnimation();
}

void MenuQuestContainer::StopMenuShakeAnimation() {
    // Without a shake running, the button's rotation is left alone.
    if (!m_shaking) return;
    m_shaking = false;
    engine::Tweens::of(engine()).kill(&gameObject());
    gameObject().transform().setLocalRotation(glm::quat(1, 0, 0, 0));
}

void MenuQuestContainer::PanelQuestShow() {
    PanelQuest* journal = Panel.get();
    if (!journal) return;
    journal->Show();
    // Closes an info panel left open earlier, so the journal starts on its list.
    if (QuestInfoPanel* info = journal->InfoPanel.get(); info && info->IsOpen()) info->Hide();
}

void MenuQuestContainer::StartMenuShakeAnimation() {
    m_shaking = true;
    engine::Transform& t = gameObject().transform();
    auto& tweens = engine::Tweens::of(engine());
    tweens.kill(&gameObject());
    auto seq = tweens.sequence();
    seq->appendInterval(0.5f);
    seq->append(tweens.punchRotation(t, glm::vec3(0, 0, 45), 1.f, 5, 20));
    // Repeats endlessly, half a second still and then a one-second punch about z, until
    // StopMenuShakeAnimation ends it.
    seq->setLoops(-1);
    seq->setUnscaled();
}
