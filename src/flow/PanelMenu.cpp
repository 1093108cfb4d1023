/*
 * Runs the central menu panel: it sets the buttons from the current slot and its save, hands the
 * chosen game to the island manager and animates the panel's opening. Continue goes through Load,
 * which stores the slot and picks the island, while NewGame raises the new-game flag instead; both
 * end in StartGame. The panel reacts to the UI-loaded event only after Init has registered it, but
 * Start shows it in any case. FadeIn merely sets a flag that Update works off frame by frame, and
 * AnimateShow chains tweens through their completion callbacks.
 */
#include "flow/PanelMenu.h"

#include "flow/PanelLoad.h"
#include "flow/PanelNewGame.h"
#include "flow/SaveController.h"
#include "flow/SaveManager.h"
#include "flow/SceneLoadManager.h"
#include "flow/SceneOther.h"
#include "world/MetaIslandManager.h"

#include "core/BuildSettings.h"
#include "core/Events.h"
#include "core/Localization.h"
#include "environment/QualityManager.h"
#include "services/GPGSLogin.h"
#include "player/MyPlayer.h"
#include "services/Analytics.h"
#include "services/MyOpenURL.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cctype>

engine::Ref<PanelMenu> PanelMenu::s_instance;

namespace {
void setScale(engine::Component* c, float s) {
    if (c) c->transform().setLocalScale(glm::vec3(s));
}
void setShown(engine::GameObject* o, bool on) {
    if (o) o->setActive(on);
}
void setShown(engine::Component* c, bool on) {
    if (c) c->gameObject().setActive(on);
}
/// Upper case for the menu terms' languages: ASCII and the Cyrillic alphabet (UTF-8).
std::string upper(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // Zero stands in for the byte after the last one, so a Cyrillic lead byte cut off at the
        // end matches no pair and is copied as it is.
        const unsigned char next = i + 1 < s.size() ? static_cast<unsigned char>(s[i + 1]) : 0;
        if (c >= 'a' && c <= 'z') {
            out += char(c - 'a' + 'A');
        } else if (c == 0xD0 && next >= 0xB0 && next <= 0xBF) { // а..п
            // These capitals lie 0x20 lower under the same lead byte: D0 B0 (а) becomes D0 90 (А).
            // The extra step of i skips the second byte, which is already written.
            out += char(0xD0);
            out += char(next - 0x20);
            ++i;
        } else if (c == 0xD1 && next >= 0x80 && next <= 0x8F) { // р..я
            // Here the lead byte changes as well, because the capitals Р..Я sit under D0: D1 80
            // (р) becomes D0 A0 (Р).
            out += char(0xD0);
            out += char(next + 0x20);
            ++i;
        } else if (c == 0xD1 && next == 0x91) { // ё
            // This letter lies outside the alphabet's continuous run, so its capital D0 81 is
            // written out directly.
            out += char(0xD0);
            out += char(0x81);
            ++i;
        } else {
            out += char(c);
        }
    }
    return out;
}
// Changes ASCII letters only; the bytes of a multi-byte UTF-8 character are all above that range
// and pass through untouched.
std::string lower(std::string_view s) {
    std::string out(s);
    for (char& ch : out)
        if (ch >= 'A' && ch <= 'Z') ch = char(ch - 'A' + 'a');
    return out;
}
} // namespace

void PanelMenu::Awake() {
    s_instance = this;
}

void PanelMenu::Init() {
    // A second call must not register the listener again, since OnDestroy removes it once.
    if (m_listening) return;
    Events::instance().AddListener<EventUILoaded>(this, &PanelMenu::UILoadedListener);
    m_listening = true;
}

void PanelMenu::OnDestroy() {
    if (m_listening) Events::instance().RemoveListener<EventUILoaded>(this, &PanelMenu::UILoadedListener);
    // Another panel may have taken over the shared instance in its own Awake; only the current
    // holder clears it.
    if (s_instance.get() == this) s_instance.reset();
}

void PanelMenu::UILoadedListener(const EventUILoaded&) {
    Show();
}

void PanelMenu::Start() {
    Analytics::Current().LaunchApp();
    Analytics::Current().FirstLaunchBegin();
    Show();
    // Must follow Show, which ends in ResetType and so hides the group of main buttons that this
    // call brings up.
    ChooseNormalType();
    const bool shown = BuildSettings::Market == TargetMarket::GOOGLE && GPGSLogin::authenticated();
    setShown(btnAchievements.get(), shown);
    setShown(btnLeaderboards.get(), shown);
}

void PanelMenu::BtnShowAchivmentUI() {
    GPGSLogin::ShowAchivmentUI();
}

void PanelMenu::BtnShowLeaderboardUI() {
    GPGSLogin::ShowLeaderboardUI();
}

void PanelMenu::ChooseNormalType() {
    QualityManager::isLow = false;
    setShown(NormalType.get(), true);
}

void PanelMenu::ResetType() {
    setShown(NormalLogo.get(), true);
    setShown(NormalType.get(), false);
}

void PanelMenu::Show() {
    gameObject().setActive(true);
    UpdateButtons();
    MyPlayer::instance().inMenu(true);
    ResetType();
}

void PanelMenu::UpdateButtons() {
    const bool anySlot =
        SaveController::CurrentNormalSlot() != -1 || SaveController::CurrentPixelSlot() != -1;
    const int slot = SaveController::CurrentSlot();
    // The save is tried only when a slot is current: -1 means none and must not reach the loader.
    // A slot number alone is not enough, so a slot whose game does not load counts as no game.
    const bool game = anySlot && slot != -1 && SaveManager::LoadGameInMenu(slot);
    const bool normalSlot = SaveController::CurrentNormalSlot() != -1;
    const bool canContinue = game && normalSlot;
    // On the Google store Load stays usable without a local game, because a slot of the load
    // window can import one from the cloud.
    if (engine::Button* b = btnNormalLoad.get())
        b->setInteractable(game || BuildSettings::Market == TargetMarket::GOOGLE);
    if (engine::Button* b = btnNormalContinue.get()) b->setInteractable(canContinue);
    if (engine::Text* t = textNormalContinue.get()) t->setColour({1, 1, 1, canContinue ? 1.f : 0.5f});
    // The likelier choice is drawn large: with a game Continue gets 1.25 and New game 0.7, without
    // one the two swap. Grow later takes these scales as its end sizes.
    setScale(btnNormalContinue.get(), game ? 1.25f : 0.7f);
    setScale(btnNewGame.get(), game ? 0.7f : 1.25f);
    setScale(btnNormalLoad.get(), 0.7f);
}

void PanelMenu::Hide() {
    // The child windows are hidden through their own Hide, not just along with this object, so
    // that their slots also drop the records they hold.
    if (PanelLoad* l = panelLoad.get()) l->Hide();
    if (PanelNewGame* n = panelNewGame.get()) n->Hide();
    gameObject().setActive(false);
}

void PanelMenu::Update() {
    // Stands before the fade check so that the service buttons keep following the sign-in state
    // when no fade is running.
    TimedUpdate::CreateAndUpdate(
        gpButtonsUpdate, 1, [this] { UpdateGamesServiceButtons(); }, false);
    if (!fadeIn) return;
    engine::CanvasGroup* cg = splashGroup();
    if (!cg) {
        fadeIn = false;
        return;
    }
    // Alpha falls by the frame's delta time, so a fade from 1 ends once the deltas add up to 1; at
    // 0.25 a frame that is the fourth frame.
    const float alpha = cg->alpha() - engine().time().deltaTime();
    if (alpha <= 0) {
        fadeIn = false;
        // Full alpha is restored before the splash is switched off, because StartGame shows the
        // same object again and needs it opaque.
        cg->setAlpha(1);
        setShown(splashScreen.get(), false);
    } else {
        cg->setAlpha(alpha);
    }
}

void PanelMenu::UpdateGamesServiceButtons() {
    // There is no other platform's player service here, so only the games service counts.
    const bool shown =
        (BuildSettings::Market == TargetMarket::GOOGLE && GPGSLogin::authenticated()) || forcedShowButtons;
    setShown(btnAchievements.get(), shown);
    setShown(btnLeaderboards.get(), shown);
}

engine::CanvasGroup* PanelMenu::splashGroup() {
    // The component search runs only while no group is cached, which spares the later frames of a
    // fade.
    if (!splashScreenCG)
        if (engine::GameObject* s = splashScreen.get())
            splashScreenCG = s->getComponent<engine::CanvasGroup>();
    return splashScreenCG.get();
}

// Hides the pieces AnimateShow brings back later; the fade itself happens in Update.
void PanelMenu::FadeIn() {
    setShown(NormalLogo.get(), false);
    setShown(btnNormalLoad.get(), false);
    setShown(btnNewGame.get(), false);
    setShown(btnNormalContinue.get(), false);
    setShown(yellowPanel.get(), false);
    setShown(splashScreen.get(), true);
    fadeIn = true;
}

void PanelMenu::Grow(engine::Ref<engine::GameObject> target, float duration, std::function<void()> then) {
    engine::GameObject* o = target.get();
    if (!o) {
        // A missing target still runs the continuation, otherwise one absent button would stop the
        // rest of the AnimateShow chain.
        if (then) then();
        return;
    }
    o->setActive(true);
    engine::Transform& t = o->transform();
    // The present scale is taken as the final size, so it must be correct before the call: a
    // button at 1.25 starts from 0.3125 and grows back to 1.25. Calling this again while the tween
    // runs would take a half-grown size as the full one.
    const glm::vec3 full = t.localScale();
    t.setLocalScale(full * 0.25f);
    engine::Tweens::of(engine())
        .scale(t, full, duration)
        ->setEase(engine::Ease::OutExpo)
        .setUnscaled()
        .setTarget(o)
        .onComplete(std::move(then));
}

void PanelMenu::AnimateShow() {
    // The callbacks run after this method has returned, when the panel may be gone, so they hold a
    // checked reference and stop the chain if it is empty.
    engine::Ref<PanelMenu> self(this);
    auto objectOf = [](engine::Component* c) {
        return engine::Ref<engine::GameObject>(c ? &c->gameObject() : nullptr);
    };
    auto load = objectOf(btnNormalLoad.get());
    auto fresh = objectOf(btnNewGame.get());
    auto cont = objectOf(btnNormalContinue.get());
    // The durations add up: with all targets present the decoration appears after 1 + 3 × 0.5 =
    // 2.5 units of tween time.
    Grow(NormalLogo, 1, [self, load, fresh, cont] {
        PanelMenu* m = self.get();
        if (!m) return;
        m->Grow(load, 0.5f, [self, fresh, cont] {
            PanelMenu* m = self.get();
            if (!m) return;
            m->Grow(fresh, 0.5f, [self, cont] {
                PanelMenu* m = self.get();
                if (!m) return;
                m->Grow(cont, 0.5f, [self] {
                    if (PanelMenu* m = self.get()) setShown(m->yellowPanel.get(), true);
                });
            });
        });
    });
}

void PanelMenu::Continue() {
    const int slot = SaveController::CurrentSlot();
    if (slot == -1) return; // nothing to continue; the button is off then

    // The island is the one of the game that will actually load: the current file, or the
    // backup the island scene falls back to when the current file does not read.
    // Nothing to continue when neither file reads: the island would start on a stale hub.
    SaveController::WaitForWrites(); // the save of "save and exit" may still be landing
    SaveLoad record;
    if (SaveController::LoadFromDisk(slot, record) || SaveController::LoadFromDiskOld(slot, record))
        Load(slot, &record);
}

void PanelMenu::Load(int slot, const SaveLoad* record) {
    SaveController::SetCurrentSlot(slot);
    // Only the island number is read from the record; a null record or one without a player
    // position gives island 0.
    const int island = record && record->playerPos ? record->playerPos->islandId : 0;
    StartGame(island);
}

void PanelMenu::NewGame() {
    // Set before StartGame, which is told only the island and starts loading at once.
    SceneLoadManager::IsNewGame = true;
    StartGame(0);
}

void PanelMenu::StartGame(int islandId) {
    MyPlayer::instance().tutorial.tutorialQuest = true;
    MetaIslandManager* islands = MetaIslandManager::Instance();
    // Without a manager nothing is loaded and the splash stays off, so the menu remains usable.
    if (!islands) {
        engine::Log::error("no island manager: island {} cannot load", islandId);
        return;
    }
    // A slot from a damaged file or another build may name an island this build does not know:
    // its game still loads on the first island, where the manager puts the player at the entry.
    const bool started = islands->LoadIsland(islandId) || (islandId != 0 && islands->LoadIsland(0));
    // The splash covers the menu only while an island is really on its way.
    if (started) setShown(splashScreen.get(), true);
}

std::string PanelMenu::UpperTerm(std::string_view term) {
    return upper(term);
}

std::string PanelMenu::FeedbackAddress() {
    // The language's member name is put in lower case to form a part of the path, and the build
    // version travels in the query.
    return BuildSettings::makerSiteRoot + lower(Localization::MemberName(Localization::instance().Lang)) +
           "/feedback/tessarine?ver=" + std::to_string(BuildSettings::version) + "&platform=Android";
}

void PanelMenu::Feedback() {
    MyOpenURL::Current().OpenURL(FeedbackAddress());
}

void PanelMenu::OtherGames() {
    // The maker's other games, listed from the content server; a store app's link would open
    // nothing on a desktop.
    if (SceneOther* other = SceneOther::instance())
        if (engine::GameObject* apps = other->panelOtherApps.get()) apps->setActive(true);
}
