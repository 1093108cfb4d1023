/*
 * Shows one quest in detail: its text, rewards, progress, countdown and condition lines, with
 * buttons to skip a condition, claim or complete. Show remembers the quest by name and later steps
 * look it up again, so the window follows it from the started list to the completed one. Update
 * builds the condition rows a few frames after Show and refreshes progress each second. Rows reach
 * the recycling list through the binder set in Init, which must therefore run before the first
 * Show. A tap on a row's skip button comes back through SkipAction, which rebuilds the rows.
 */
#include "hud/QuestInfoPanel.h"

#include "player/MyPlayer.h"
#include "base/TutorialController.h"
#include "hud/MenuQuestContainer.h"
#include "hud/PanelQuest.h"
#include "hud/QuestScreenLooks.h"
#include "hud/TimerAlarm.h"

#include "quests/ActionSorter.h"
#include "quests/CurrentIncendentsCollection.h"
#include "quests/IncendentChecker.h"
#include "quests/TimerChecker.h"

#include "base/MApplication.h"
#include "core/BuildSettings.h"
#include "core/ClickSound.h"
#include "core/ExtensionMethods.h"
#include "core/MyLoad.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"

#include <chrono>
#include <cmath>
#include <cstdio>

using Verdane::Incendent::Action;
using Verdane::Incendent::CurrentIncendentsCollection;

namespace {

// Takes null and leaves equal text alone, as the window rewrites its texts every second while
// open.
void setText(engine::Text* t, const std::string& s) {
    if (t && t->text() != s) t->setText(s);
}

void setActive(engine::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

// Drops trailing zeros: 5 gives "5" and 2.5 gives "2.5", with at most six significant digits.
std::string number(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}

} // namespace

// Condition line -------------------------------------------------------------------------------

void ConditionBox::Bind(const ConditionModel& row) {
    // A pointer to the quest's own action, not a copy: it is good for as long as that action
    // lives, and Skip uses it later.
    action = row.action;
    Index = row.Index;
    CheckState = row.CheckState;
    gameObject().setName("[" + row.MainText + "]");
    if (engine::UiImage* i = ConditionImage.get()) {
        i->setSprite(quest_looks::Sprite(engine(), row.ImagePath.empty() ? "" : "icon/" + row.ImagePath));
        setActive(&i->gameObject(), !row.ImagePath.empty());
    }
    QuestInfoPanel* window = Scroll.get();
    if (window && window->IncendentChecker && row.action)
        setText(ConditionText.get(), window->IncendentChecker->CheckPlacers(*row.action, row.MainText));
    setText(ConditionCountText.get(), row.ConditionCount);
    setText(CheckCostText.get(), std::to_string(row.Cost));
    // The skip button and the tick exclude each other; a row in neither state shows none of them.
    setActive(SkipButton.get(), row.CheckState == CheckConditionVisualState::Cost);
    setActive(CheckImage.get(), row.CheckState == CheckConditionVisualState::Check);
    if (engine::UiImage* c = CurrencyImage.get()) {
        // Gold and crystal eggs are the currencies with a picture here; for others the image is
        // hidden, as a recycled box may still carry the last row's.
        const bool known = row.currency == Currency::GOLD || row.currency == Currency::CRYSTAL_EGG;
        setActive(&c->gameObject(), known);
        if (known) c->setSprite(quest_looks::CurrencySprite(engine(), row.currency));
    }
}

void ConditionBox::Skip() {
    if (QuestInfoPanel* window = Scroll.get(); window && action) window->SkipAction(*action);
}

// Chest glow -----------------------------------------------------------------------------------

void ChestGlow::CompleteGlow() {
    if (_isGlow) return;
    // UpdatePercentage calls this every second for a finished quest; the flag keeps the pulse from
    // restarting each time.
    _isGlow = true;
    engine::UiImage* glow = GlowEffect.get();
    if (!glow) return;
    glow->gameObject().setActive(true);
    engine::Transform& t = glow->gameObject().transform();
    t.setLocalScale(glm::vec3(1));
    // Grows to 112% in one second and shrinks back, endlessly, on real time because the journal
    // pauses the game.
    engine::Tweens::of(engine()).scale(t, 1.12f, 1.f)->setEase(engine::Ease::InOutSine).setLoops(-1, engine::LoopType::Yoyo).setUnscaled();
}

void ChestGlow::Stop() {
    // Cleared before the null check, so CompleteGlow can start again in any case.
    _isGlow = false;
    engine::UiImage* glow = GlowEffect.get();
    if (!glow) return;
    engine::Tweens::of(engine()).kill(&glow->gameObject());
    glow->gameObject().transform().setLocalScale(glm::vec3(1));
    glow->gameObject().setActive(false);
}

// Window ---------------------------------------------------------------------------------------

void QuestInfoPanel::Init(Verdane::Incendent::IncendentChecker* checker, PanelQuest* journal,
                          Verdane::Timer::TimerChecker* timers) {
    IncendentChecker = checker;
    _panelQuest = journal;
    _timerChecker = timers;
    if (engine::RecyclingList* list = ConditonScroll.get()) {
        // The list keeps the binder, so it holds a Ref: once the window is destroyed, the call
        // does nothing.
        engine::Ref<QuestInfoPanel> self(this);
        list->setBinder([self](engine::GameObject& cell, int index) {
            if (QuestInfoPanel* p = self.get()) p->bind(cell, index);
        });
    }
    // The shortcut that finishes a quest at once is for debug builds.
    if (engine::Button* b = CompleteButton.get()) b->gameObject().setActive(BuildSettings::isDebug);
}

std::shared_ptr<Incendent> QuestInfoPanel::CurrentIncendent() const {
    CurrentIncendentsCollection& s = CurrentIncendentsCollection::Current();
    // Started quests are searched first, so a name present in both lists gives the running one.
    // Null when neither list has it.
    for (const auto* list : {&s.GetStarted(), &s.GetCompleted()})
        for (const auto& q : *list)
            if (q && q->Name == m_name) return q;
    return nullptr;
}

void QuestInfoPanel::Show(const Incendent& quest) {
    if (ClickSound* s = ClickSound::instance()) s->PlayClick5();
    m_name = quest.Name;
    // Not being among the started quests counts as completed. UpdatePercentage works this out
    // anew, since the quest may finish while the window is open.
    m_completed = CurrentIncendentsCollection::Find(CurrentIncendentsCollection::Current().GetStarted(), m_name) == nullptr;
    // Read before activation, because the slide below is for a closed window alone.
    const bool wasOpen = gameObject().activeSelf();
    if (!wasOpen) gameObject().setActive(true);
    UpdateInfo(quest);
    UpdatePercentage();
    m_sinceRefresh = 0;
    if (!wasOpen)
        if (auto* rect = gameObject().getComponent<engine::RectTransform>()) {
            // Slides in from the right; a second quest shown meanwhile only changes the content.
            const glm::vec2 at = rect->anchoredPosition();
            const float width = engine::UiSystem::of(engine()).screenSize().x;
            auto& tweens = engine::Tweens::of(engine());
            tweens.kill(&gameObject());
            // The resting place is taken once, on the first opening; later openings return to it
            // first, so a slide that was cut short cannot shift it. With a home x of 400 and a
            // screen 1920 wide, the window starts at 2320 and moves to 400.
            if (m_home) rect->setAnchoredPosition(*m_home);
            m_home = m_home ? m_home : std::optional<glm::vec2>(at);
            rect->setAnchoredPosition(*m_home + glm::vec2(width, 0));
            tweens.anchorMove(*rect, *m_home, 0.8f)->setEase(engine::Ease::OutCubic).setUnscaled();
        }
    if (quest.Name == "quest_002" && MyPlayer::instance().tutorial.EnergyQuestTutorialStep == TutorialManager::EnergyOpenQuest)
        TutorialController::Current().NextStepEnergy();
}

void QuestInfoPanel::Hide() {
    if (MyPlayer::instance().tutorial.AppleQuestTutorialStep == TutorialManager::AppleCloseQuest)
        TutorialController::Current().NextStepQuest();
    // Stops a slide still under way and puts the window back in its place before it is switched
    // off.
    if (auto* rect = gameObject().getComponent<engine::RectTransform>(); rect && m_home) {
        engine::Tweens::of(engine()).kill(&gameObject());
        rect->setAnchoredPosition(*m_home);
    }
    gameObject().setActive(false);
    if (PanelQuest* journal = _panelQuest.get()) journal->DeselectQuest();
    // Drops a row build still waiting from UpdateInfo.
    m_conditionsIn = -1;
    if (ClickSound* s = ClickSound::instance()) s->PlayClick1();
}

void QuestInfoPanel::UpdateInfo(const Incendent& quest) {
    // The lines come a few frames later, once the list has its place.
    m_conditionsIn = 5;
    const std::string icon = quest.Quest && quest.Quest->Properties ? quest.Quest->Properties->Icon : "";
    if (engine::UiImage* i = QuestImage.get()) i->setSprite(quest_looks::Sprite(engine(), icon.empty() ? "" : "icon/" + icon));
    if (IncendentChecker) {
        setText(QuestCaptionText.get(), IncendentChecker->CheckPlacers(quest, quest.Name));
        const std::string desc = quest.Quest && quest.Quest->Properties ? quest.Quest->Properties->Description : "";
        setText(QuestDescriptionText.get(), desc.empty() ? "" : IncendentChecker->CheckPlacers(quest, desc));
    }
    if (engine::Button* b = CompleteButton.get()) b->setInteractable(true);
    // The window is reused for different quests, so every slot is written: with three rewards,
    // slots 0 to 2 are filled and the rest are emptied. Rewards beyond the last slot are not
    // shown.
    const auto rewards = Verdane::Incendent::RewardsOf(quest);
    for (int i = 0; i < kRewardSlots; ++i) {
        engine::UiImage* image = RewardImages[std::size_t(i)].get();
        engine::Text* count = RewardCountText[std::size_t(i)].get();
        const bool has = i < int(rewards.size());
        if (image) {
            // The frame is the picture's parent and is not switched off; an empty slot makes it
            // fully transparent instead.
            engine::Transform* frame = image->gameObject().transform().parent();
            if (auto* f = frame ? frame->gameObject().getComponent<engine::UiImage>() : nullptr)
                f->setColour({1, 1, 1, has ? 0.16f : 0.f});
            setActive(&image->gameObject(), has);
            if (has) image->setSprite(quest_looks::RewardSprite(engine(), rewards[std::size_t(i)].name, rewards[std::size_t(i)].money));
        }
        setText(count, has ? std::to_string(rewards[std::size_t(i)].amount) : "");
    }
}

void QuestInfoPanel::Update() {
    // UpdateInfo sets 5, so the rows are built on the fifth Update after it. Showing another quest
    // restarts the count, and 0 or -1 means nothing is waiting.
    if (m_conditionsIn > 0 && --m_conditionsIn == 0) UpdateConditionScroll();
    // Real time: the countdown runs while the journal pauses the game.
    m_sinceRefresh += float(engine().time().unscaledDeltaTime());
    if (m_sinceRefresh < 1) return;
    m_sinceRefresh = 0;
    UpdatePercentage();
}

void QuestInfoPanel::UpdateConditionScroll() {
    engine::RecyclingList* list = ConditonScroll.get();
    std::shared_ptr<Incendent> quest = CurrentIncendent();
    // A list that is hidden or disabled keeps its old rows.
    if (!list || !quest || !list->gameObject().activeInHierarchy() || !list->enabled()) return;
    MApplication::fullMenu(true);
    std::vector<ConditionModel> rows;
    int i = 0;
    for (const Action* a : Verdane::Incendent::ActionSorter::Sorted(*quest)) {
        ConditionModel m;
        m.Index = i++;
        m.action = a;
        m.MainText = a->Text;
        if (!a->Icon.empty())
            m.ImagePath = a->Icon;
        else if (a->Whats && !a->Whats->empty() && a->Whats->front())
            m.ImagePath = a->Whats->front()->Name;
        // A met condition gets the tick and no price. An unmet one can be bought if it has a skip
        // currency and the quest is still running; otherwise the row keeps its default state.
        if (a->Check) {
            m.CheckState = CheckConditionVisualState::Check;
        } else if (const auto c = a->SkipCurrency(); c && !m_completed) {
            m.CheckState = CheckConditionVisualState::Cost;
            m.currency = *c;
            // Without a checker the price falls back to the action's own cost, cut to a whole
            // number.
            m.Cost = IncendentChecker ? IncendentChecker->SkipPrice(*a, *quest) : int(a->Cost);
        }
        // PercentEntities fills this in; without a checker it stays 0 and the row shows no
        // progress.
        float amount = 0;
        if (IncendentChecker) IncendentChecker->PercentEntities(*a, *quest, amount);
        if (dynamic_cast<const Verdane::Incendent::Time*>(a)) {
            // Time conditions count down: 90 seconds with 30.5 passed leaves 59.5, cut to 59 and
            // passed on as 59000 milliseconds. Once the time is used up the row shows "0".
            m.ConditionCount = amount < a->Amount ? ExtensionMethods::GetStringLeftShort(std::chrono::milliseconds(
                                                        (long long)(std::trunc(a->Amount - amount)) * 1000))
                                                  : "0";
        } else {
            // Progress is cut, not rounded, so 2.7 of 5 reads "2/5" and a goal never looks reached
            // early.
            m.ConditionCount = number(std::trunc(amount)) + "/" + number(a->Amount);
        }
        rows.push_back(std::move(m));
    }
    // Must come before the list learns its new size, because bind reads m_rows by index.
    m_rows = std::move(rows);
    list->setItemCount(int(m_rows.size()));
    list->refresh();
}

void QuestInfoPanel::bind(engine::GameObject& cell, int index) {
    ConditionBox* box = cell.getComponent<ConditionBox>();
    if (!box || index < 0 || index >= int(m_rows.size())) return;
    // Set before Bind, which needs the window to fill in the condition's text.
    box->Scroll = this;
    box->Bind(m_rows[std::size_t(index)]);
}

void QuestInfoPanel::UpdatePercentage() {
    std::shared_ptr<Incendent> quest = CurrentIncendent();
    if (!quest || !IncendentChecker) return;
    m_completed = !CurrentIncendentsCollection::Contains(CurrentIncendentsCollection::Current().GetStarted(), m_name);
    const float p = IncendentChecker->ComputeCompletionPercentage(*quest);
    // The claim is offered for the finished, unclaimed quest only; a run that shows all done
    // waits for the engine's completion, which pays it.
    const bool claimable = m_completed && quest->Quest && !quest->Quest->Claimed;
    // Progress may pass 1, but the bar stops at full.
    if (engine::UiImage* bar = ProgressBar.get()) bar->setFillAmount(std::min(1.f, p));
    setActive(ProgressContainer.get(), true);
    // A claimable quest reads 100% whatever the computed share is.
    if (claimable || p >= 1) {
        setText(ProgressPercent.get(), "100%");
        if (Glow) Glow->CompleteGlow();
    } else {
        if (Glow) Glow->Stop();
        setText(ProgressPercent.get(), quest_looks::PercentText(p));
    }
    const Verdane::Incendent::IncendentTimerProperties* timer = quest->Properties && quest->Properties->Timer ? &*quest->Properties->Timer : nullptr;
    // CheckTimer may also answer with nothing; just a definite false means the timer is still
    // running. A quest ready to claim shows no countdown.
    const bool running = !claimable && timer && _timerChecker &&
                         _timerChecker->CheckTimer(timer->TimerGuid, timer->Timer) == std::optional<bool>(false);
    // The countdown takes the place of the claim area, so one of the two is visible at a time.
    setActive(TimerBack.get(), running);
    setActive(ClaimArea.get(), !running);
    if (running) {
        float left = 0;
        // ParseTimer returns the text and also fills in the time left, which picks the alarm state
        // below.
        setText(TimerText.get(), IncendentChecker->ParseTimer(*quest, left));
        if (TimerAlarm* a = Alarm.get(); a && a->State() != quest_looks::AlarmFor(left)) a->SetState(quest_looks::AlarmFor(left));
    }
    if (engine::Button* b = ClaimButton.get()) b->setInteractable(claimable);
    setActive(ActiveClaimText.get(), claimable);
    setActive(InActiveClaimText.get(), !claimable);
}

void QuestInfoPanel::SkipAction(const Action& action) {
    if (!IncendentChecker) return;
    IncendentChecker->SkipAction(action, m_name);
    // A purchase that lacked funds closed the windows.
    if (!IsOpen()) return;
    // The skip changes both the row's state and the quest's progress, so both are drawn again.
    UpdateConditionScroll();
    UpdatePercentage();
}

void QuestInfoPanel::Claim() {
    // Copied first, so the claim below does not depend on what closing the windows does to this
    // one's state.
    const std::string name = m_name;
    Hide();
    PanelQuest* journal = _panelQuest.get();
    if (journal) journal->Hide();
    if (IncendentChecker) IncendentChecker->ClaimReward(name);
    // Comes after the payout, so the menu button is drawn from the quests as they stand then.
    if (journal)
        if (MenuQuestContainer* button = journal->MenuQuest.get()) button->UpdateQuestScroll();
    if (MyPlayer::instance().tutorial.AppleQuestTutorialStep == TutorialManager::AppleClaimReward)
        TutorialController::Current().NextStepQuest();
}

void QuestInfoPanel::CompleteNow() {
    // Same order as Claim: keep the name, close both windows, then finish the quest.
    const std::string name = m_name;
    Hide();
    if (PanelQuest* journal = _panelQuest.get()) journal->Hide();
    if (IncendentChecker) IncendentChecker->CompleteNow(name);
}
