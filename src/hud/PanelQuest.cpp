/*
 * Runs the quest journal: a recycling list of quest boxes, the selection with its info panel,
 * reward claims and the opening and closing of the window. UpdateQuestScroll turns the presented
 * quests into rows, and the list's binder hands each row to a QuestBox through bind. Boxes report
 * taps and claims back to the journal they reach through Scroll. Quest changes only set a flag,
 * which Update turns into a single rebuild. The journal pauses the game while open, so its
 * animation and countdowns run on unscaled time.
 */
#include "hud/PanelQuest.h"

#include "base/TutorialController.h"
#include "hud/MenuQuestContainer.h"
#include "hud/PanelOption.h"
#include "hud/QuestInfoPanel.h"
#include "hud/QuestOffers.h"
#include "hud/QuestScreenLooks.h"
#include "hud/TimerAlarm.h"

#include "quests/IncendentChecker.h"
#include "quests/TimerChecker.h"

#include "base/MApplication.h"
#include "core/ClickSound.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "core/MyLoad.h"
#include "core/WorldEvents.h"
#include "player/MyPlayer.h"
#include "services/GPGSLogin.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

using Verdane::Incendent::IncendentChecker;
using Verdane::Incendent::QuestIndicatorState;
using Verdane::Incendent::QuestPresenter;

namespace {

const glm::vec4 kSelected{0.36f, 0.46f, 0.3f, 0.97f}, kNotSelected{0.17f, 0.2f, 0.25f, 0.97f};

// Writes only a text that differs, so repeated binds and timer ticks do not set the same string
// again.
void setText(engine::Text* t, const std::string& s) {
    if (t && t->text() != s) t->setText(s);
}

void setActive(engine::GameObject* o, bool on) {
    if (o && o->activeSelf() != on) o->setActive(on);
}

} // namespace

// Box ------------------------------------------------------------------------------------------

void QuestBox::Bind(const QuestModel& row) {
    // The list reuses its cells, so a box may have shown another quest before. Bind therefore sets
    // each part both ways, on and off, instead of relying on a fresh state.
    Index = row.Index;
    quest = row.quest;
    Completed = row.Completed;
    gameObject().setName("[" + row.Name + "]");
    if (engine::UiImage* i = QuestImage.get()) i->setSprite(quest_looks::Sprite(engine(), row.ImagePath.empty() ? "" : "icon/" + row.ImagePath));
    setText(QuestNameText.get(), Localization::GetText(row.Caption));
    // The claim is for a finished quest only: a run that shows all done waits for the engine's
    // completion, which pays it.
    const bool claimable = row.Completed && row.quest && row.quest->Quest && !row.quest->Quest->Claimed;
    setActive(ClaimButton.get(), claimable);
    setActive(ProgressContainer.get(), !claimable);
    // Progress above 1 is capped for both the bar and the text: 1.2 is drawn as a full bar.
    if (engine::UiImage* bar = ProgressBar.get()) bar->setFillAmount(std::min(1.f, row.Progress));
    setText(ProgressPercent.get(), quest_looks::PercentText(std::min(1.f, row.Progress)));
    for (int j = 0; j < kRewardSlots; ++j) {
        engine::UiImage* image = RewardImages[std::size_t(j)].get();
        if (!image) continue;
        const bool has = j < int(row.RewardImages.size()) && !row.RewardImages[std::size_t(j)].empty();
        // The reward's frame is the image's parent. An unused slot keeps its frame object active
        // but fully transparent, while the image itself is switched off.
        engine::Transform* frame = image->gameObject().transform().parent();
        if (auto* frameImage = frame ? frame->gameObject().getComponent<engine::UiImage>() : nullptr)
            frameImage->setColour({1, 1, 1, has ? 0.18f : 0.f});
        setActive(&image->gameObject(), has);
        if (has) image->setSprite(quest_looks::RewardSprite(engine(), row.RewardImages[std::size_t(j)], row.RewardMoney[std::size_t(j)]));
    }
    // The selection is read from the journal, not from the box, so a reused cell takes the colour
    // of its new row.
    SetSelected(Scroll && Scroll->QuestIndex() == Index);
    ProcessIndicators(row.IndicatorState);
}

void QuestBox::SetSelected(bool selected) {
    m_selected = selected;
    if (engine::UiImage* plank = QuestPlank.get()) plank->setColour(selected ? kSelected : kNotSelected);
}

// Time shows the alarm and countdown in place of the indicator; other states show the indicator,
// or nothing when the state has no sprite.
void QuestBox::ProcessIndicators(QuestIndicatorState state) {
    m_state = state;
    engine::GameObject* indicator = Indicator ? &Indicator->gameObject() : nullptr;
    engine::GameObject* alarm = Alarm ? &Alarm->gameObject() : nullptr;
    engine::GameObject* timer = TimerText ? &TimerText->gameObject() : nullptr;
    if (state == QuestIndicatorState::Time) {
        setActive(indicator, false);
        setActive(alarm, true);
        setActive(timer, true);
        // The countdown is drawn at once, and the next redraw is due a full second later.
        m_sinceTick = 0;
        showTimer();
        return;
    }
    setActive(alarm, false);
    setActive(timer, false);
    const std::string sprite = quest_looks::IndicatorSprite(state);
    setActive(indicator, !sprite.empty());
    if (!sprite.empty() && Indicator) Indicator->setSprite(quest_looks::Sprite(engine(), sprite));
    // Showing a quest as complete already counts as having looked at it.
    if (state == QuestIndicatorState::Complete && quest && quest->Quest) quest->Quest->Looked = true;
}

void QuestBox::showTimer() {
    if (!quest || !Scroll || !Scroll->Checker) return;
    float left = 0;
    // ParseTimer returns the text and also sets left, which picks the alarm's look and tells when
    // the time is up.
    setText(TimerText.get(), Scroll->Checker->ParseTimer(*quest, left));
    if (TimerAlarm* a = Alarm.get()) {
        const TimerAlarm::AlarmState s = quest_looks::AlarmFor(left);
        if (a->State() != s) a->SetState(s);
    }
    // Once the time has run out, the indicator is worked out again from the quest.
    if (left <= 0) ProcessIndicators(QuestPresenter::CheckIndicator(*quest, Completed, Scroll->TimerCheck));
}

void QuestBox::Update() {
    if (m_state != QuestIndicatorState::Time) return;
    // Real time: the countdown runs while the journal pauses the game.
    m_sinceTick += float(engine().time().unscaledDeltaTime());
    // Redraws about once a second. Frames of 0.4 s add up to 0.4, 0.8 and 1.2, so the third one
    // draws, and the extra 0.2 is dropped.
    if (m_sinceTick < 1) return;
    m_sinceTick = 0;
    showTimer();
}

// A tap normally selects the quest, but one in the Question or Repeat state opens its offer
// instead and leaves the journal's index as it was. If that offer window is not set, the tap
// selects as usual.
void QuestBox::Selection() {
    PanelQuest* journal = Scroll.get();
    if (!journal || !quest) return;
    for (QuestBox* b : journal->Boxes())
        b->SetSelected(false);
    // The tutorial moves on only from the two steps that wait for a quest to be tapped.
    if (const int apple = MyPlayer::instance().tutorial.AppleQuestTutorialStep;
        apple == TutorialManager::AppleSelectQuestInfo || apple == TutorialManager::ApplePressQuestIcon)
        TutorialController::Current().NextStepQuest();
    if (quest->Quest) quest->Quest->Looked = true;
    // The state is worked out afresh, after the quest is marked as looked at, because the one
    // stored at the last bind may be out of date when the branch below is chosen.
    ProcessIndicators(QuestPresenter::CheckIndicator(*quest, Completed, journal->TimerCheck));
    if (m_state == QuestIndicatorState::Question && journal->AddTimeOffer) {
        journal->AddTimeOffer->Show(*quest);
    } else if (m_state == QuestIndicatorState::Repeat && journal->RepeatOffer) {
        journal->RepeatOffer->Show(*quest);
    } else {
        SetSelected(true);
        journal->SetQuestIndex(Index);
    }
    if (MenuQuestContainer* button = journal->MenuQuest.get()) button->UpdateQuestScroll();
}

void QuestBox::Claim() {
    if (!quest || !Scroll) return;
    // Claiming rebuilds the rows and can bind this box to another quest, so a shared pointer of
    // its own keeps the claimed quest alive until the call returns.
    const std::shared_ptr<Incendent> keep = quest;
    Scroll->ClaimReward(*keep);
}

// Journal --------------------------------------------------------------------------------------

void PanelQuest::Init(IncendentChecker* checker, Verdane::Timer::TimerChecker* timers) {
    QuestPresenter::Init(checker, timers);
    SetToggleIndex(0);
    SetQuestIndex(-1, true);
    if (engine::RecyclingList* list = MainScroll.get()) {
        // The binder holds a Ref and checks it on each call, so it does nothing once the journal
        // is gone.
        engine::Ref<PanelQuest> self(this);
        list->setBinder([self](engine::GameObject& cell, int index) {
            if (PanelQuest* p = self.get()) p->bind(cell, index);
        });
    }
}

void PanelQuest::Start() {
    listen(true);
    UpdateQuestScroll();
}

void PanelQuest::OnDestroy() {
    listen(false);
}

void PanelQuest::listen(bool on) {
    // The flag makes repeated calls harmless and keeps each subscription paired with one removal.
    if (on == m_listening) return;
    m_listening = on;
    Events& bus = Events::instance();
    if (on) {
        bus.AddListener(this, &PanelQuest::onNewQuest);
        bus.AddListener(this, &PanelQuest::onCompleteQuest);
        bus.AddListener(this, &PanelQuest::onClaimQuest);
    } else {
        bus.RemoveListener(this, &PanelQuest::onNewQuest);
        bus.RemoveListener(this, &PanelQuest::onCompleteQuest);
        bus.RemoveListener(this, &PanelQuest::onClaimQuest);
    }
}

void PanelQuest::questsChanged() {
    // The slot's lists change inside the engine's pass: the list is rebuilt once after it.
    m_dirty = true;
}

void PanelQuest::Update() {
    if (m_dirty) {
        // The flag is cleared before the rebuild, so a change reported during it is kept for the
        // next frame.
        m_dirty = false;
        UpdateQuestScroll();
    }
    // A count of 3 goes to 2, 1 and 0 over three updates, and the third returns to the first
    // folder. SetToggleIndex(0) then sets the count to -1, which stops it.
    if (m_toggleBackIn > 0 && --m_toggleBackIn == 0) SetToggleIndex(0);
}

bool PanelQuest::IsOpen() const {
    const engine::GameObject* canvas = Canvas.get();
    return canvas && canvas->activeInHierarchy() && gameObject().activeInHierarchy();
}

void PanelQuest::Show() {
    engine::Transform& t = gameObject().transform();
    t.setLocalScale(glm::vec3(0.25f));
    auto& tweens = engine::Tweens::of(engine());
    // Tweens still running on the journal are ended first, so a closing one from Hide does not
    // compete with the opening.
    tweens.kill(&gameObject());
    // Unscaled, because the pause set just below would otherwise hold the animation too.
    tweens.scale(t, 1.f, 1.f)->setEase(engine::Ease::OutExpo).setUnscaled();
    setActive(Background.get(), true);
    MApplication::pause(true);
    UpdateQuestScroll();
    if (ClickSound* s = ClickSound::instance()) s->PlayClick1();
}

// Starts the closing only: the window shrinks for 0.35 s, and the completion callback then resumes
// the game and switches the canvas off. Until that point the game stays paused.
void PanelQuest::Hide() {
    engine::Transform& t = gameObject().transform();
    auto& tweens = engine::Tweens::of(engine());
    tweens.kill(&gameObject());
    engine::Ref<PanelQuest> self(this);
    auto done = [self] {
        PanelQuest* p = self.get();
        if (!p) return;
        setActive(p->Background.get(), false);
        // The shop prompt may have opened the game menu meanwhile: it keeps the game paused.
        if (PanelOption* menu = PanelOption::Instance(); !menu || !menu->IsOpen()) {
            MApplication::pause(false);
            MApplication::fullMenu(false);
        }
        // The shrink ends at scale 0, so full size is restored before the canvas goes.
        p->gameObject().transform().setLocalScale(glm::vec3(1));
        if (engine::GameObject* canvas = p->Canvas.get()) CanvasSwitcher::SwitchOffCanvas(*canvas);
    };
    tweens.scale(t, 0.f, 0.35f)->setEase(engine::Ease::OutExpo).setUnscaled().onComplete(done);
    // This refresh may set fullMenu(true) again. It runs as the shrink starts, so the callback
    // clears it afterwards unless the game menu is open.
    UpdateQuestScroll();
    // On the walk to the apple tree the tutorial's text comes back once the journal is closed.
    if (MyPlayer::instance().tutorial.AppleQuestTutorialStep == TutorialManager::AppleProgress)
        TutorialController::Current().ShowTextAt(0, 0);
    if (ClickSound* s = ClickSound::instance()) s->PlayClick1();
}

// Rebuilds all rows from the presented quests. A list that is hidden or disabled is left alone,
// and fullMenu is then not touched either; Start and Show call this again.
void PanelQuest::UpdateQuestScroll() {
    engine::RecyclingList* list = MainScroll.get();
    if (!list || !list->gameObject().activeInHierarchy() || !list->enabled()) return;
    MApplication::fullMenu(true);
    CheckPresentedQuests();
    std::vector<QuestModel> rows;
    rows.reserve(PresentedQuests.size());
    for (std::size_t i = 0; i < PresentedQuests.size(); ++i) {
        Verdane::Incendent::PresentedQuest& p = PresentedQuests[i];
        QuestModel m;
        m.Name = m.Caption = p.quest->Name;
        if (p.quest->Quest && p.quest->Quest->Properties) m.ImagePath = p.quest->Quest->Properties->Icon;
        m.Index = int(i);
        // Without a checker each quest shows 0 progress.
        m.Progress = Checker ? Checker->ComputeCompletionPercentage(*p.quest) : 0;
        m.quest = p.quest;
        m.Completed = p.completed;
        m.IndicatorState = CheckIndicator(*p.quest, p.completed, TimerCheck);
        const auto rewards = Verdane::Incendent::RewardsOf(*p.quest);
        // Stops at the shorter of the two lists: two rewards fill slots 0 and 1, the remaining
        // names stay empty and Bind hides those slots, while rewards beyond the last slot are not
        // shown.
        for (std::size_t j = 0; j < m.RewardImages.size() && j < rewards.size(); ++j) {
            m.RewardImages[j] = rewards[j].name;
            m.RewardMoney[j] = rewards[j].money;
        }
        rows.push_back(std::move(m));
    }
    // The rows must be in place before the list hears the new count, because bind reads m_rows and
    // ignores an index outside it.
    m_rows = std::move(rows);
    list->setItemCount(int(m_rows.size()));
    list->refresh();
}

void PanelQuest::bind(engine::GameObject& cell, int index) {
    QuestBox* box = cell.getComponent<QuestBox>();
    if (!box || index < 0 || index >= int(m_rows.size())) return;
    // Scroll is set before Bind, which needs it to tell whether this row is the selected one.
    box->Scroll = this;
    box->Bind(m_rows[std::size_t(index)]);
}

// Returns only boxes whose row has a cell at the moment. Rows without one need no update here,
// since Bind colours them when they get a cell.
std::vector<QuestBox*> PanelQuest::Boxes() const {
    std::vector<QuestBox*> out;
    if (engine::RecyclingList* list = MainScroll.get())
        for (int i = 0; i < list->itemCount(); ++i)
            if (engine::GameObject* cell = list->cellFor(i))
                if (auto* box = cell->getComponent<QuestBox>()) out.push_back(box);
    return out;
}

void PanelQuest::DeselectQuest() {
    // OnQuestIndex ignores -1, so the boxes are cleared here.
    for (QuestBox* b : Boxes())
        b->SetSelected(false);
    SetQuestIndex(-1);
}

void PanelQuest::ClaimReward(const Incendent& quest) {
    // The name is copied before the claim, so nothing after it depends on the quest passed in.
    const std::string name = quest.Name;
    if (Checker) Checker->ClaimReward(name);
    if (MenuQuestContainer* button = MenuQuest.get()) button->UpdateQuestScroll();
    UpdateQuestScroll();
}

// Brings row x into view, marks its box and shows its details. An index outside the list,
// including the -1 of no selection, changes nothing.
void PanelQuest::OnQuestIndex(int x) {
    if (PresentedQuests.empty() || x < 0 || x >= int(PresentedQuests.size())) return;
    // With three quests, x = 2 turns Next off and leaves Prev on; with a single quest both are
    // off.
    if (engine::Button* next = BtnNext.get()) next->setInteractable(x != int(PresentedQuests.size()) - 1);
    if (engine::Button* prev = BtnPrev.get()) prev->setInteractable(x != 0);
    if (engine::RecyclingList* list = MainScroll.get()) {
        // The list is moved and updated before Boxes is read, so that the colouring works on the
        // cells of the new position.
        list->scrollTo(x);
        list->update();
    }
    for (QuestBox* b : Boxes())
        b->SetSelected(b->Index == x);
    if (QuestInfoPanel* info = InfoPanel.get()) info->Show(*PresentedQuests[std::size_t(x)].quest);
}

void PanelQuest::SetToggleIndex(int x) {
    m_toggleIndex = x;
    for (int i = 0; i < int(ButtonFolderToggles.size()); ++i)
        if (engine::UiImage* t = ButtonFolderToggles[std::size_t(i)].get())
            t->setColour(i == x ? glm::vec4(0.94f, 0.69f, 0.25f, 1) : glm::vec4(0.24f, 0.28f, 0.34f, 1));
    // The folders do not filter the list: the second and third light up and give way.
    m_toggleBackIn = (x == 1 || x == 2) ? 3 : -1;
}

void PanelQuest::ButtonAchievement() {
    // Until the tutorialQuest flag is set, a tap does nothing; the leaderboard button follows the
    // same rule.
    if (MyPlayer::instance().tutorial.tutorialQuest) GPGSLogin::ShowAchivmentUI();
}

void PanelQuest::ButtonLeaderBoard() {
    if (MyPlayer::instance().tutorial.tutorialQuest) GPGSLogin::ShowLeaderboardUI();
}
