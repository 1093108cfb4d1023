/*
 * Keeps the detail pane in step with the selected creature. Set is the way in: it picks the
 * colour, writes the figures and calls UpdateBtn, which chooses between the colour cells and the
 * egg cost. The choice lives in color: SetColor changes it, and BtnBuyColor and BtnSelectPet act
 * on it. After a deal the button methods read the state again from PetKeeper rather than patching
 * the display. npc is a plain pointer kept between calls, so the template must outlive the
 * selection.
 */
#include "creatures/PanelPetTame.h"

#include "creatures/NPCTemplate.h"
#include "creatures/PanelPet.h"
#include "creatures/PanelPetInfo.h"
#include "creatures/PanelPetResTimerPanel.h"
#include "creatures/PanelPetTameBuy.h"
#include "creatures/PanelPetTameColor.h"
#include "creatures/PetKeeper.h"
#include "creatures/PetPictures.h"
#include "creatures/PetSurroundings.h"
#include "creatures/PetTimerChecker.h"

#include "core/ClickSound.h"
#include "economy/EconomyWindows.h"
#include "economy/GachaWindows.h"
#include "base/NetworkNow.h"
#include "economy/OfferChecker.h"
#include "economy/OfferWindow.h"
#include "environment/QualityManager.h"
#include "base/TutorialController.h"
#include "items/Balance.h"
#include "player/MyPlayer.h"

#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"

#include <string>

namespace {

// Leaves an object alone when it already has the wanted state, and ignores an unset reference.
void show(const engine::Ref<engine::GameObject>& o, bool on) {
    if (engine::GameObject* g = o.get(); g && g->activeSelf() != on) g->setActive(on);
}

PetKeeper& pets() {
    return PetKeeper::Instance();
}

} // namespace

void PanelPetTame::Awake() {
    // The template is just the model that cell() copies, so it must not show up as a colour of its
    // own.
    if (engine::RectTransform* t = panelTemplateRectTransform.get()) t->gameObject().setActive(false);
    if (PanelPetResTimerPanel* timer = ResPanel.get()) {
        // The callback outlives this call, so it holds a Ref and resolves it each time instead of
        // capturing the bare pointer.
        engine::Ref<PanelPetTame> self(this);
        // Ownership is not tested here: UpdateBtn shows the countdown just for tamed creatures.
        timer->isDead = [](const NPCTemplate& t) {
            return PetKeeper::Instance().petCollection.isDie(t.name);
        };
        // Back from its timer while the pane is open: the pane and the list show it alive.
        timer->onAlive = [self] {
            if (PanelPetTame* pane = self.get()) {
                pane->UpdateBtn();
                pane->refreshList();
            }
        };
    }
}

// Drops the egg icon and the cells' pictures while the pane is closed; the next Set fills
// whichever of the two blocks applies.
void PanelPetTame::OnDisable() {
    if (PanelPetTameBuy* b = panelPetTameBuy.get()) b->Hide();
    for (const auto& c : childObject)
        if (PanelPetTameColor* cellPane = c.get()) cellPane->Hide();
}

void PanelPetTame::refreshList() {
    if (PanelPet* list = panelPet.get()) list->UpdateChild();
}

// A null creature clears the selection, and the button handlers that need one then return early.
void PanelPetTame::Set(const NPCTemplate* creature) {
    if (PanelPetInfo* info = panelPetInfo.get()) info->Hide();
    npc = creature;
    if (!npc) return;
    const PetKeeper& p = pets();
    // Starts from the colour of the creature that is out, else from NORMAL. This comes before
    // UpdateBtn, because the colour cells filled there mark the value of color.
    SetColor(p.pet.IsInit() && p.pet.id == npc->npc_id ? p.pet.color : NPCColorEnum::NORMAL);
    if (engine::Text* t = txtName.get()) t->setText(npc->GetNameLocalization());
    // A tamed creature shows current and full health, such as "37/120"; one not tamed shows just
    // "120".
    if (engine::Text* t = txtHP.get())
        t->setText(p.petCollection.isTame(npc->name) ? std::to_string(int(p.petCollection.GetHP(npc->name))) +
                                                           "/" + std::to_string(npc->stats.max_hp)
                                                     : std::to_string(npc->stats.max_hp));
    if (engine::Text* t = txtDamage.get()) t->setText(std::to_string(npc->stats.attack));
    UpdateBtn();
    const TutorialManager& tutorial = MyPlayer::instance().tutorial;
    const int dino = tutorial.DinoQuestTutorialStep;
    // At the DinoCall step the tame button works for the tutorial's creature alone and the info
    // button is off. At DinoCloseMenu both buttons keep the state they already had.
    if (dino == TutorialManager::DinoCall) {
        if (engine::Button* b = TameButton.get()) b->setInteractable(npc->name == tutorial.DinoQuestTutorialName);
        if (engine::Button* b = InfoButton.get()) b->setInteractable(false);
    } else if (dino != TutorialManager::DinoCloseMenu) {
        if (engine::Button* b = TameButton.get()) b->setInteractable(true);
        if (engine::Button* b = InfoButton.get()) b->setInteractable(true);
    }
}

// Switches between two layouts: colours for a creature that is tamed and alive, the egg cost for
// the rest. The countdown joins the egg cost when the creature is tamed, which here means dead.
void PanelPetTame::UpdateBtn() {
    if (!npc) return;
    const PlayerPetCollection& owned = pets().petCollection;
    PanelPetResTimerPanel* timer = ResPanel.get();
    if (owned.isTame(npc->name) && !owned.isDie(npc->name)) {
        if (PanelPetTameBuy* b = panelPetTameBuy.get()) b->gameObject().setActive(false);
        show(panelBuy, false);
        show(panelColor, true);
        if (timer) timer->Hide();
        UpdateColor();
        return;
    }
    show(panelBuy, true);
    show(panelColor, false);
    if (timer) {
        // Another creature's countdown never stays up: hidden first, shown again when it applies.
        timer->Hide();
        if (owned.isTame(npc->name)) {
            timer->Init(PetTimerChecker::Instance());
            timer->Show(npc);
        }
    }
    if (PanelPetTameBuy* b = panelPetTameBuy.get()) {
        b->gameObject().setActive(true);
        b->Set(*npc);
    }
    for (const auto& c : childObject)
        if (PanelPetTameColor* cellPane = c.get()) cellPane->Hide();
}

// Changes the choice and its picture, without buying the colour or recolouring the creature that
// is out.
void PanelPetTame::SetColor(NPCColorEnum c) {
    color = c;
    if (engine::UiImage* i = imgIcon.get(); i && npc) i->setSprite(PetPictures::ColorSprite(*npc, color));
    UpdateColorBtn();
}

// Returns the cell at index, copying the template until the list is long enough. Cells are kept
// and reused for later creatures. The result is null when the content, the template or the copy's
// component is missing.
PanelPetTameColor* PanelPetTame::cell(int index) {
    while (int(childObject.size()) <= index) {
        engine::RectTransform* content = panelContentRectTransform.get();
        engine::RectTransform* tmpl = panelTemplateRectTransform.get();
        if (!content || !tmpl) return nullptr;
        engine::GameObject* o = engine::UiLayout::instantiate(tmpl->gameObject(), &content->transform());
        if (!o) return nullptr;
        o->setName("Item_" + std::to_string(childObject.size()));
        o->transform().setLocalScale(glm::vec3(1));
        auto* c = o->getComponent<PanelPetTameColor>();
        if (c) c->panelPetTame = this;
        // Stored even when the component is missing: the loop ends by the list's size, and
        // skipping the entry would make it copy the template without end.
        childObject.emplace_back(c);
    }
    return childObject[std::size_t(index)].get();
}

void PanelPetTame::UpdateColor() {
    if (!npc) return;
    engine::Log::info("{} colors.Length  {}", npc->name, npc->tame.colors.size());
    // Low quality shows the first colour alone: five colours give 1, and an empty list still gives
    // 0.
    const int n =
        QualityManager::isLow ? std::min<int>(1, int(npc->tame.colors.size())) : int(npc->tame.colors.size());
    // The cells can be pressed only while tutorialQuest is set.
    const bool afterOpening = MyPlayer::instance().tutorial.tutorialQuest;
    for (int i = 0; i < n; ++i)
        if (PanelPetTameColor* c = cell(i)) {
            c->Set(*npc, i, color);
            if (auto* b = c->gameObject().getComponent<engine::Button>()) b->setInteractable(afterOpening);
        }
    // Cells left from a creature with more colours are hidden: after one with five, a creature
    // with three hides cells 3 and 4.
    for (std::size_t i = std::size_t(n); i < childObject.size(); ++i)
        if (PanelPetTameColor* c = childObject[i].get()) c->Hide();
    show(panelColor, true);
}

// Moves the selection mark, then leaves at most one of the three buttons up. A colour not bought
// offers buying, a dead creature offers nothing, and otherwise the choice is to summon or dismiss.
void PanelPetTame::UpdateColorBtn() {
    if (!npc) return;
    for (const auto& c : childObject)
        if (PanelPetTameColor* cellPane = c.get(); cellPane && cellPane->gameObject().activeSelf())
            cellPane->UpdateColor(color);
    const PetKeeper& p = pets();
    if (!p.petCollection.isBuyColor(npc->name, color)) {
        show(btnBuyColor, true);
        show(btnSelectPet, false);
        show(btnUnSelectPet, false);
        return;
    }
    show(btnBuyColor, false);
    if (p.petCollection.isDie(npc->name)) {
        show(btnSelectPet, false);
        show(btnUnSelectPet, false);
        return;
    }
    // The colour counts too: with the creature out in one colour, picking another bought colour
    // offers the summon button again.
    const bool out = p.pet.IsInit() && p.pet.id == npc->npc_id && p.pet.color == color;
    show(btnUnSelectPet, out);
    show(btnSelectPet, !out);
}

void PanelPetTame::BtnBuyClick() {
    if (!npc) return;
    PlayerPetCollection& owned = pets().petCollection;
    // Read before the deal, from the same isTame test that Needed uses, so the price and the
    // branch below agree.
    const bool resurrect = owned.isTame(npc->name);
    const int needed = PanelPetTameBuy::Needed(*npc);
    // Holding 3 of 5 eggs ends here with nothing taken. Where the player is sent depends on how
    // the creature is obtained, and kinds not listed open no window.
    if (PanelPetTameBuy::Held(*npc) < needed) {
        switch (npc->take) {
        case NPCTakeEnum::gold_gacha:
            if (PanelRoulette* r = PanelRoulette::Instance()) r->Show(0);
            break;
        case NPCTakeEnum::crystal_gacha:
            if (PanelRoulette* r = PanelRoulette::Instance()) r->Show(1);
            break;
        case NPCTakeEnum::offers:
            if (GameNetworkNow())
                if (OfferChecker* offers = OfferChecker::Instance(); offers && offers->HasOffers())
                    if (PanelOfferBuy* w = PanelOfferBuy::Instance()) w->Show("");
            break;
        }
        return;
    }
    // Stands before DeleteItem so that a refusal costs nothing. Taming does not need a loaded
    // island.
    if (resurrect && !PetSurroundings::Current().IslandLoaded()) return;
    MyPlayer::instance().DeleteItem(npc->tame.item, needed);
    if (resurrect) {
        owned.Resurrect(*npc);
        if (PanelPetResTimerPanel* timer = ResPanel.get()) {
            // Hide stops the count but keeps the panel's creature, which DeleteTimer then uses to
            // find the timer.
            timer->Hide();
            timer->DeleteTimer();
        }
    } else {
        owned.BuyPet(*npc, NPCColorEnum::NORMAL);
    }
    // Runs the whole selection again, since taming or resurrecting changes the health text, the
    // layout and the buttons together.
    Set(npc);
    refreshList();
    if (tutorialCreature(MyPlayer::instance().tutorial.DinoQuestTutorialStep == TutorialManager::DinoTame))
        TutorialController::Current().NextStepDino();
}

void PanelPetTame::BtnBuyColor() {
    if (!npc) return;
    const int price = npc->GetColorCost(color);
    // Gold equal to the price is enough. With less, the shop opens and the colour stays unbought.
    if (Balance::golds() < float(price)) {
        if (PanelShop* shop = PanelShop::Instance()) shop->ShowGold();
        return;
    }
    Balance::golds(Balance::golds() - float(price));
    pets().petCollection.BuyColor(npc->name, color);
    // Refills the cells so the price of the bought colour disappears; the next call replaces the
    // buy button with the one for summoning.
    UpdateColor();
    UpdateColorBtn();
}

void PanelPetTame::BtnSelectPet() {
    if (!npc) return;
    if (ClickSound* s = ClickSound::instance()) s->PlayClick1();
    // Calls the creature in the colour chosen in the pane. The buttons are updated afterwards
    // because they compare that colour with the pet that is out.
    pets().petCollection.CallPet(*npc, color);
    UpdateColorBtn();
    refreshList();
    if (tutorialCreature(MyPlayer::instance().tutorial.DinoQuestTutorialStep == TutorialManager::DinoCall))
        TutorialController::Current().NextStepDino();
}

bool PanelPetTame::tutorialCreature(bool atStep) const {
    return atStep && npc && npc->name == MyPlayer::instance().tutorial.DinoQuestTutorialName;
}

void PanelPetTame::BtnDeselectPet() {
    if (ClickSound* s = ClickSound::instance()) s->PlayClick2();
    // Dismissing uses the same PetDie call with which PetController sends away a pet that cannot
    // follow.
    pets().pet.PetDie();
    UpdateColorBtn();
    refreshList();
}

void PanelPetTame::ShowInfo() {
    if (PanelPetInfo* info = panelPetInfo.get(); info && npc) info->Show(*npc);
}

// Null when the button is not set, so callers must check; the same holds for
// GetButtonCallTransform.
engine::Transform* PanelPetTame::GetButtonTameTransform() const {
    engine::Button* b = TameButton.get();
    return b ? &b->gameObject().transform() : nullptr;
}

engine::Transform* PanelPetTame::GetButtonCallTransform() const {
    engine::GameObject* b = btnSelectPet.get();
    return b ? &b->transform() : nullptr;
}
