/*
 * Ties the quest screens' layout files to their C++ components, then ties the loaded screens to
 * the quest scene. Registration gives the layout system one loader per component name; a loader
 * adds the component to the object being built and binds layout attributes to its fields and click
 * handlers. Attributes that list several paths go through the local helpers, which queue links to
 * be resolved later. InstallQuestScreens works on screens already built: it finds the components,
 * hands them the checker and timers, and gives the checker callbacks to show and hide the windows.
 */
#include "hud/QuestUiComponents.h"

#include "hud/MenuQuestContainer.h"
#include "hud/PanelNewQuestMsg.h"
#include "hud/PanelQuest.h"
#include "hud/QuestInfoPanel.h"
#include "hud/QuestMenuTab.h"
#include "hud/QuestOffers.h"
#include "hud/TimerAlarm.h"

#include "quests/IncendentChecker.h"
#include "quests/SceneQuest.h"
#include "quests/TimerChecker.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"
#include "engine/ui/UiLinks.h"
#include "engine/ui/UiLoadContext.h"

#include <string>

using engine::UiLayout;
using engine::UiLoadContext;
using namespace engine::links;

namespace {

/// Images named by their paths, in order, into a fixed row of slots.
template <class Owner, std::size_t N>
void linkImages(UiLoadContext& c, Owner* owner, const char* attribute,
                std::array<engine::Ref<engine::UiImage>, N> Owner::*member) {
    // The position in the attribute picks the slot: the paths "a b c" fill slots 0, 1 and 2. Slots
    // without a path keep their empty reference.
    std::size_t i = 0;
    for (const std::string& path : words(c.text(attribute))) {
        // Paths beyond the array's size are ignored; without this stop the link would write past
        // its end.
        if (i >= N) break;
        engine::Ref<Owner> ref(owner);
        // The link runs after this function has returned, so it captures its own copies of the
        // slot number and the member pointer. The owner is held as a Ref and tested when the link
        // runs, since it may be gone by then.
        UiLoadContext::PendingLink link{&c.object, path, [ref, member, i](engine::GameObject& o) {
                                            if (Owner* self = ref.get()) (self->*member)[i] = o.getComponent<engine::UiImage>();
                                        }};
        // Without a list to collect links the path is dropped and its slot stays empty.
        if (c.links) c.links->push_back(std::move(link));
        ++i;
    }
}

// The same scheme as linkImages, for texts. Where a component has both lists, equal positions
// belong together, so the two attributes must name their paths in the same order.
template <class Owner, std::size_t N>
void linkTexts(UiLoadContext& c, Owner* owner, const char* attribute,
               std::array<engine::Ref<engine::Text>, N> Owner::*member) {
    std::size_t i = 0;
    for (const std::string& path : words(c.text(attribute))) {
        if (i >= N) break;
        engine::Ref<Owner> ref(owner);
        UiLoadContext::PendingLink link{&c.object, path, [ref, member, i](engine::GameObject& o) {
                                            if (Owner* self = ref.get()) (self->*member)[i] = o.getComponent<engine::Text>();
                                        }};
        if (c.links) c.links->push_back(std::move(link));
        ++i;
    }
}

// Unlike the fixed rows above, this list grows as the links run, so the order of its entries is
// the order in which the links are resolved, not a slot number fixed here.
void linkImageList(UiLoadContext& c, PanelQuest* owner, const char* attribute) {
    for (const std::string& path : words(c.text(attribute))) {
        engine::Ref<PanelQuest> ref(owner);
        UiLoadContext::PendingLink link{&c.object, path, [ref](engine::GameObject& o) {
                                            if (PanelQuest* self = ref.get())
                                                self->ButtonFolderToggles.emplace_back(o.getComponent<engine::UiImage>());
                                        }};
        if (c.links) c.links->push_back(std::move(link));
    }
}

/// An offer's close button (the operation is the offers' shared one).
void linkClose(UiLoadContext& c, QuestOffer* offer) {
    // The close button is optional: a layout without the attribute gets no link.
    if (!c.has("Close")) return;
    engine::Ref<QuestOffer> ref(offer);
    c.link("Close", [ref](engine::GameObject& o) {
        // Two steps happen at different times: resolving the link finds the button and adds the
        // listener, and a later click runs it. The Ref is therefore tested at the click, not when
        // the listener is added.
        if (auto* b = o.getComponent<engine::Button>())
            b->onClick.addPersistentListener([ref] {
                if (QuestOffer* self = ref.get()) self->Hide();
            });
    });
}

} // namespace

// The strings are the names that layouts use, for components and attributes alike. Renaming one
// here means changing the layouts too, while the C++ members can be renamed freely.
void RegisterQuestUiComponents() {
    UiLayout::registerComponent("TimerAlarm", [](UiLoadContext& c) {
        auto* a = c.object.addComponent<TimerAlarm>();
        linkRef(c, a, "AlarmImage", &TimerAlarm::AlarmImage);
    });
    UiLayout::registerComponent("QuestBox", [](UiLoadContext& c) {
        auto* b = c.object.addComponent<QuestBox>();
        linkRef(c, b, "QuestImage", &QuestBox::QuestImage);
        linkRef(c, b, "QuestPlank", &QuestBox::QuestPlank);
        linkRef(c, b, "Indicator", &QuestBox::Indicator);
        linkRef(c, b, "ProgressBar", &QuestBox::ProgressBar);
        linkRef(c, b, "ProgressPercent", &QuestBox::ProgressPercent);
        linkRef(c, b, "QuestNameText", &QuestBox::QuestNameText);
        linkRef(c, b, "TimerText", &QuestBox::TimerText);
        linkObject(c, b, "ProgressContainer", &QuestBox::ProgressContainer);
        // The same attribute is bound twice: as an object, so the box can switch the button on and
        // off, and as a click that claims.
        linkObject(c, b, "ClaimButton", &QuestBox::ClaimButton);
        linkButton(c, b, "ClaimButton", &QuestBox::Claim);
        // The box's select button and its picture both lead to Selection, so a click on either
        // does the same.
        linkButton(c, b, "Select", &QuestBox::Selection);
        linkButton(c, b, "ImageClickTrigger", &QuestBox::Selection);
        linkRef(c, b, "Alarm", &QuestBox::Alarm);
        linkImages(c, b, "RewardImages", &QuestBox::RewardImages);
    });
    UiLayout::registerComponent("PanelQuest", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelQuest>();
        linkObject(c, p, "Background", &PanelQuest::Background);
        linkObject(c, p, "Canvas", &PanelQuest::Canvas);
        linkRef(c, p, "MainScroll", &PanelQuest::MainScroll);
        linkRef(c, p, "InfoPanel", &PanelQuest::InfoPanel);
        // The attribute names the panel's component type, while the member it fills is called
        // RepeatOffer; the next line pairs AddTimePanel with AddTimeOffer in the same way.
        linkRef(c, p, "RepeatPanel", &PanelQuest::RepeatOffer);
        linkRef(c, p, "AddTimePanel", &PanelQuest::AddTimeOffer);
        // The paging buttons are kept as references besides having a click handler, so the journal
        // can reach the buttons themselves.
        linkRef(c, p, "BtnNext", &PanelQuest::BtnNext);
        linkButton(c, p, "BtnNext", &PanelQuest::NextButton);
        linkRef(c, p, "BtnPrev", &PanelQuest::BtnPrev);
        linkButton(c, p, "BtnPrev", &PanelQuest::PrevButton);
        linkButton(c, p, "Close", &PanelQuest::Hide);
        linkButton(c, p, "Achievements", &PanelQuest::ButtonAchievement);
        linkButton(c, p, "LeaderBoard", &PanelQuest::ButtonLeaderBoard);
        // The attribute is read twice: here for the pictures of the folder buttons, and in the
        // loop below for their clicks.
        linkImageList(c, p, "ButtonFolderToggles");
        int folder = 0;
        for (const std::string& path : words(c.text("ButtonFolderToggles"))) {
            // The folder number is captured by value, so each button keeps its own: the first path
            // calls ButtonToggle(0), the second ButtonToggle(1). Reordering the paths in the
            // layout changes which folder a button opens.
            UiLoadContext::PendingLink link{&c.object, path, [ref = engine::Ref<PanelQuest>(p), folder](engine::GameObject& o) {
                                                if (auto* b = o.getComponent<engine::Button>())
                                                    b->onClick.addPersistentListener([ref, folder] {
                                                        if (PanelQuest* self = ref.get()) self->ButtonToggle(folder);
                                                    });
                                            }};
            if (c.links) c.links->push_back(std::move(link));
            // Counts paths, not buttons found, so an object without a Button still uses up its
            // number and the later folders keep theirs.
            ++folder;
        }
    });
    UiLayout::registerComponent("ConditionBox", [](UiLoadContext& c) {
        auto* b = c.object.addComponent<ConditionBox>();
        linkRef(c, b, "ConditionImage", &ConditionBox::ConditionImage);
        linkRef(c, b, "CurrencyImage", &ConditionBox::CurrencyImage);
        linkRef(c, b, "ConditionText", &ConditionBox::ConditionText);
        linkRef(c, b, "ConditionCountText", &ConditionBox::ConditionCountText);
        linkRef(c, b, "CheckCostText", &ConditionBox::CheckCostText);
        // The object reference lets the line show or hide the skip price as a whole; the click on
        // the same object goes to Skip.
        linkObject(c, b, "SkipButton", &ConditionBox::SkipButton);
        linkButton(c, b, "SkipButton", &ConditionBox::Skip);
        linkObject(c, b, "CheckImage", &ConditionBox::CheckImage);
    });
    UiLayout::registerComponent("ChestGlow", [](UiLoadContext& c) {
        auto* g = c.object.addComponent<ChestGlow>();
        linkRef(c, g, "GlowEffect", &ChestGlow::GlowEffect);
    });
    UiLayout::registerComponent("QuestInfoPanel", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<QuestInfoPanel>();
        linkRef(c, p, "QuestImage", &QuestInfoPanel::QuestImage);
        linkRef(c, p, "ProgressBar", &QuestInfoPanel::ProgressBar);
        linkRef(c, p, "QuestCaptionText", &QuestInfoPanel::QuestCaptionText);
        linkRef(c, p, "QuestDescriptionText", &QuestInfoPanel::QuestDescriptionText);
        linkRef(c, p, "ProgressPercent", &QuestInfoPanel::ProgressPercent);
        linkRef(c, p, "TimerText", &QuestInfoPanel::TimerText);
        linkObject(c, p, "ProgressContainer", &QuestInfoPanel::ProgressContainer);
        linkObject(c, p, "ClaimArea", &QuestInfoPanel::ClaimArea);
        linkObject(c, p, "ActiveClaimText", &QuestInfoPanel::ActiveClaimText);
        linkObject(c, p, "InActiveClaimText", &QuestInfoPanel::InActiveClaimText);
        linkObject(c, p, "TimerBack", &QuestInfoPanel::TimerBack);
        // Kept as a Button as well as a click target, so the panel can change the button's own
        // state. CompleteButton below is bound the same way.
        linkRef(c, p, "ClaimButton", &QuestInfoPanel::ClaimButton);
        linkButton(c, p, "ClaimButton", &QuestInfoPanel::Claim);
        linkRef(c, p, "CompleteButton", &QuestInfoPanel::CompleteButton);
        linkButton(c, p, "CompleteButton", &QuestInfoPanel::CompleteNow);
        linkButton(c, p, "Close", &QuestInfoPanel::Hide);
        linkRef(c, p, "Alarm", &QuestInfoPanel::Alarm);
        linkRef(c, p, "Glow", &QuestInfoPanel::Glow);
        linkRef(c, p, "ConditonScroll", &QuestInfoPanel::ConditonScroll);
        // Pictures and counts share the slot number, and both rows stop at kRewardSlots: a seventh
        // path in either attribute is ignored.
        linkImages(c, p, "RewardImages", &QuestInfoPanel::RewardImages);
        linkTexts(c, p, "RewardCountText", &QuestInfoPanel::RewardCountText);
    });
    UiLayout::registerComponent("RepeatPanel", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<RepeatPanel>();
        // The price text and currency picture are fields of the shared base QuestOffer, so both
        // offers use the same attribute names for them.
        linkRef(c, p, "RepeatCostText", &RepeatPanel::RepeatCostText);
        linkRef(c, p, "CurrencyImage", &RepeatPanel::CurrencyImage);
        linkButton(c, p, "Buy", &RepeatPanel::RepeatQuest);
        linkClose(c, p);
    });
    UiLayout::registerComponent("AddTimePanel", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<AddTimePanel>();
        linkRef(c, p, "RepeatCostText", &AddTimePanel::RepeatCostText);
        linkRef(c, p, "CurrencyImage", &AddTimePanel::CurrencyImage);
        // "Buy" means the paid answer in both offers: here it buys time, in RepeatPanel another
        // run. "GiveUp" exists for this offer alone.
        linkButton(c, p, "Buy", &AddTimePanel::AddTime);
        linkButton(c, p, "GiveUp", &AddTimePanel::Fail);
        linkClose(c, p);
    });
    UiLayout::registerComponent("MenuQuestContainer", [](UiLoadContext& c) {
        auto* m = c.object.addComponent<MenuQuestContainer>();
        linkObject(c, m, "OpenMenuButton", &MenuQuestContainer::OpenMenuButton);
        linkButton(c, m, "OpenMenuButton", &MenuQuestContainer::OpenMenuClick);
        linkRef(c, m, "Indicator", &MenuQuestContainer::IndicatorReference);
    });
    UiLayout::registerComponent("PanelNewQuestMsg", [](UiLoadContext& c) {
        auto* p = c.object.addComponent<PanelNewQuestMsg>();
        linkRef(c, p, "textMsg", &PanelNewQuestMsg::textMsg);
        linkButton(c, p, "Click", &PanelNewQuestMsg::ClickMain);
    });
    // Nothing to link: the tab reaches the menu and the quest button through their static
    // instances.
    UiLayout::registerComponent("QuestMenuTab", [](UiLoadContext& c) { c.object.addComponent<QuestMenuTab>(); });
}

// Expects the layouts to be loaded already, as it searches the built objects. The quest window,
// the overlay and the button may be missing; without a journal nothing is joined at all.
void InstallQuestScreens(engine::GameObject& screens, engine::GameObject* overlay,
                         Verdane::Incendent::SceneQuest& scene) {
    using namespace Verdane::Incendent;
    IncendentChecker* checker = scene.Checker.get();
    Verdane::Timer::TimerChecker* timers = scene.gameObject().getComponentInChildren<Verdane::Timer::TimerChecker>(true);
    auto* journal = screens.getComponentInChildren<PanelQuest>(true);
    auto* info = screens.getComponentInChildren<QuestInfoPanel>(true);
    auto* button = overlay ? overlay->getComponentInChildren<MenuQuestContainer>(true) : nullptr;
    if (!journal) return;
    // Set before Init, so the journal already knows its button, or that it has none, while it
    // initialises.
    journal->MenuQuest = button;
    journal->Init(checker, timers);
    if (info) info->Init(checker, journal, timers);
    if (button) {
        button->Init(checker, journal, timers);
        // The scene receives the overlay only when a quest button was found in it.
        scene.Overlay = overlay;
    }
    // Searching for the base type finds the repeat and the time offer in one pass; a further offer
    // derived from QuestOffer would be initialised here too.
    for (QuestOffer* offer : screens.getComponentsInChildren<QuestOffer>(true))
        offer->Init(checker, journal);
    // The screens above are initialised even with a null checker; only the callbacks need a real
    // one.
    if (!checker) return;
    // The checker keeps the callbacks beyond this call, so they hold Refs and test them on use
    // instead of keeping raw pointers. A missing quest window simply makes its part do nothing.
    engine::Ref<PanelQuest> j(journal);
    engine::Ref<QuestInfoPanel> w(info);
    checker->showQuestWindow = [w](const Incendent& quest) {
        if (QuestInfoPanel* window = w.get()) window->Show(quest);
    };
    // Closes the quest window before the journal, and calls Hide only on a screen that is open, so
    // the work tied to closing does not run for one already hidden.
    checker->hideQuestScreens = [j, w] {
        if (QuestInfoPanel* window = w.get(); window && window->IsOpen()) window->Hide();
        if (PanelQuest* journal = j.get(); journal && journal->IsOpen()) journal->Hide();
    };
}
