#include "game/GameScenes.h"

#include "game/GameComponents.h"
#include "game/IslandScenes.h"

#include "admin/PanelAdmin.h"
#include "economy/EconomyWindows.h"
#include "economy/RewardedVideoChecker.h"
#include "environment/RendererGraphicsTarget.h"
#include "services/GPGSLogin.h"
#include "flow/Logo.h"
#include "flow/MenuController.h"
#include "flow/ObbDownloader.h"
#include "base/SceneLoader.h"
#include "flow/SceneOther.h"
#include "hud/TrackableQuestObject.h"
#include "hud/QuestUiComponents.h"
#include "player/PanelDie.h"
#include "hud/PanelCraft.h"
#include "hud/PanelOption.h"
#include "hud/SceneController.h"
#include "hud/PanelInventory.h"
#include "hud/PanelInventoryFast.h"
#include "hud/PanelLoot.h"
#include "quests/SceneQuest.h"
#include "tutorial/SceneTutorial.h"
#include "world/IslandLinks.h"
#include "hud/PanelMap.h"
#include "hud/PanelNews.h"
#include "base/NetworkNow.h"

#include "core/BuildSettings.h"
#include "core/PlatformBuildSettings.h"

#include "core/DoOnMainThread.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/navigation/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiLayout.h"

#include <string>

namespace {
/// The scene's interface layout, when the game ships one.
engine::GameObject* loadLayout(engine::Engine& e, const std::string& scene) {
    std::string path = "ui/" + scene;
    if (!e.assets().text(path)) return nullptr;
    return engine::UiLayout::load(e, path);
}

/// The bag screen works the HUD's quick-slot bar; whichever of the two comes in second links them.
void linkBagToQuickSlots(engine::Engine& e) {
    auto* bag = e.findObjectOfType<PanelInventory>(true);
    auto* hud = e.findObjectOfType<SceneController>(true);
    if (bag && hud && hud->panelInventoryFast) bag->panelInventoryFast = hud->panelInventoryFast;
}

/// The height of the menu's band at the top that holds the tab row: the row's own offset from
/// the top and height, with the same gap again below it.
float tabBand(engine::Transform& menuAt) {
    engine::Transform* tabs = menuAt.find("Tabs");
    auto* rect = tabs ? tabs->gameObject().getComponent<engine::RectTransform>() : nullptr;
    if (!rect) return 0;
    const float gap = -rect->anchoredPosition().y;
    return 2 * gap + rect->sizeDelta().y;
}

/// Puts a screen in as the page of a menu tab: before the tab row, filling the menu below the
/// row's band, so the tabs never lie over a page's own title, tabs or buttons.
void placeInMenu(PanelOption& menu, OptionTabs tab, engine::GameObject& page) {
    engine::Transform& menuAt = menu.gameObject().transform();
    if (page.transform().parent() != &menuAt) page.transform().setParent(&menuAt, false);
    if (engine::Transform* tabs = menuAt.find("Tabs");
        tabs && page.transform().siblingIndex() > tabs->siblingIndex())
        page.transform().setSiblingIndex(tabs->siblingIndex());
    // A screen made to fill its own canvas fills the menu's page area.
    if (auto* rect = page.getComponent<engine::RectTransform>()) {
        const float band = tabBand(menuAt);
        rect->setAnchors({0, 0}, {1, 1});
        rect->setSizeDelta({0, -band});
        rect->setAnchoredPosition({0, -band / 2});
    }
    menu.SetTabPanel(tab, page);
}

/// A window become a menu page leaves closing to the menu's own close button, over its own.
void dropOwnClose(engine::GameObject& window) {
    if (engine::Transform* close = window.transform().find("Close")) close->gameObject().setActive(false);
}

/// The island map's window is the menu's map page; its HUD button and key open the menu there.
void putMapInMenu() {
    PanelOption* menu = PanelOption::Instance();
    PanelMap* map = PanelMap::Instance();
    if (!menu || !map) return;
    placeInMenu(*menu, OptionTabs::Map, map->gameObject());
    dropOwnClose(map->gameObject());
}

/// On an island the shop window of the offer overlay is the menu's shop page: whatever opens the
/// shop opens the menu there, and the shop's close button closes the menu.
void putShopInMenu(engine::GameObject& offers) {
    PanelOption* menu = PanelOption::Instance();
    PanelShop* shop = offers.getComponentInChildren<PanelShop>(true);
    if (!menu || !shop) return;
    placeInMenu(*menu, OptionTabs::Shop, shop->gameObject());
    if (engine::GameObject* panel = shop->Panel.get()) {
        panel->setActive(true);
        dropOwnClose(*panel);
    }
    shop->showPage = [] {
        if (PanelOption* m = PanelOption::Instance()) m->ShowGroup(int(OptionTabs::Shop));
    };
    shop->hidePage = [] {
        PanelOption* m = PanelOption::Instance();
        if (m && m->IsOpen() && m->SelectedTab() == int(OptionTabs::Shop)) m->Hide();
    };
}

/// The island's HUD: its own layout, with the quick-slot bar among the in-game controls (shown
/// and hidden with them) and the item feed and banners over the HUD, under the bed dialog.
void buildHud(engine::Engine& e) {
    engine::GameObject* hud = loadLayout(e, "UI_HUD");
    if (!hud) {
        e.createObject("UI_HUD");
        return;
    }
    auto* root = hud->getComponent<SceneController>();
    // Drop bags and timed buildings show their countdown on a marker of the HUD.
    InstallHudWorldMarkers(e);
    engine::Transform* controls = hud->transform().find("Controls");
    if (engine::GameObject* bar =
            engine::UiLayout::load(e, "ui/hud_quick_slots", {}, controls ? controls : &hud->transform()))
        if (engine::Transform* cells = bar->transform().find("Bar"); cells && root)
            root->panelInventoryFast = cells->gameObject().getComponent<PanelInventoryFast>();
    // The island map: its button among the controls, its window the game menu's map page.
    engine::UiLayout::load(e, "ui/map", {}, controls ? controls : &hud->transform());
    putMapInMenu();
    // The pet's buttons, shown while a pet is out.
    engine::UiLayout::load(e, "ui/pet_controls", {}, controls ? controls : &hud->transform());
    if (engine::GameObject* loot = engine::UiLayout::load(e, "ui/loot", {}, &hud->transform()); loot && root)
        if (engine::Transform* panel = loot->transform().find("Panel"))
            root->panelLoot = panel->gameObject().getComponent<PanelLoot>();
    // A donation point's window, over the HUD; it does not pause the game.
    engine::UiLayout::load(e, "ui/donator", {}, &hud->transform());
    if (engine::GameObject* feed = engine::UiLayout::load(e, "ui/item_feed", {}, &hud->transform()))
        if (engine::Transform* dialog = hud->transform().find("SavePosition"))
            feed->transform().setSiblingIndex(dialog->siblingIndex());
    linkBagToQuickSlots(e);
    // The parachute chest drifts over the HUD every few minutes.
    if (auto* chest = Verdane::Interface::RewardedChest::RewardedVideoChecker::Create(e)) chest->StartChestTimer();
    // The paid resurrection sends a player short of gold to the coins, and its countdown holds
    // while the shop is open.
    if (auto* die = hud->getComponentInChildren<PanelDie>(true)) {
        die->shopOpen = [] {
            const PanelShop* shop = PanelShop::Instance();
            return shop && shop->IsShown();
        };
        die->openShopCoins = [] {
            if (PanelShop* shop = PanelShop::Instance()) shop->ShowGold();
        };
    }
}

/// The island's game menu: its own layout, with the character, bag, crafting, catalogue and pet
/// screens put in as tab pages under the tab row (the map and the shop join with the HUD and the
/// offer overlay).
void buildOptions(engine::Engine& e) {
    engine::GameObject* options = loadLayout(e, "UI_Option");
    if (!options) {
        e.createObject("UI_Option");
        return;
    }
    engine::Transform* menuAt = options->transform().find("PanelOption");
    PanelOption* menu = menuAt ? menuAt->gameObject().getComponent<PanelOption>() : nullptr;
    if (!menu) return;
    const std::pair<OptionTabs, const char*> pages[] = {{OptionTabs::Player, "ui/player"},
                                                        {OptionTabs::Bag, "ui/inventory"},
                                                        {OptionTabs::Craft, "ui/craft"},
                                                        {OptionTabs::Catalog, "ui/catalog"},
                                                        {OptionTabs::Pet, "ui/pet"}};
    for (const auto& [tab, layout] : pages)
        if (engine::GameObject* page = engine::UiLayout::load(e, layout, {}, menuAt))
            placeInMenu(*menu, tab, *page);
    // A crafting station opens the craft page at its own recipes.
    PanelOption::setCraftPlace =
        [craft = engine::Ref<PanelCraft>(menuAt->gameObject().getComponentInChildren<PanelCraft>(true))](
            const std::string& place) {
            if (PanelCraft* c = craft.get()) c->SetCraftPlace(place);
        };
    linkBagToQuickSlots(e);
}

/// The island's news window: its root gets the HUD news button's mark, and the button opens the
/// window in its own canvas.
engine::Ref<PanelNews> g_news;

void buildNews(engine::Engine& e) {
    engine::GameObject* ui = loadLayout(e, "UI_News");
    if (!ui) {
        e.createObject("UI_News");
        return;
    }
    auto* root = ui->getComponent<SceneNews>();
    PanelNews* panel = ui->getComponentInChildren<PanelNews>(true);
    if (!root || !panel) return;
    g_news = panel;
    root->NewsPanel = std::make_shared<NewsPanelLink>(panel);
    if (SceneController* hud = SceneController::instance()) root->newsButtonIndicator = hud->NewsButtonIndicator;
}

/// The shared overlays; debug builds add the admin panel, which the root holds.
void buildOverlays(engine::Engine& e) {
    engine::GameObject* other = loadLayout(e, "UI_Other");
    if (!other) {
        e.createObject("UI_Other");
        return;
    }
    if (!BuildSettings::isDebug) return;
    engine::GameObject* admin = engine::UiLayout::load(e, "ui/admin", {}, &other->transform());
    if (!admin) return;
    // Its quest page opens over it.
    engine::UiLayout::load(e, "ui/admin_quests", {}, &other->transform());
    engine::Transform* panel = admin->transform().find("Panel");
    auto* root = other->getComponent<SceneOther>();
    if (!panel || !root) return;
    root->showAdmin = [ref = engine::Ref<PanelAdmin>(panel->gameObject().getComponent<PanelAdmin>())] {
        PanelAdmin* admin = ref.get();
        if (!admin) return;
        // The island's entry point is the one fixed teleport point it has.
        admin->points.clear();
        if (IslandLinks* links = IslandLinks::Instance())
            if (engine::GameObject* enter = links->enterPoint.get()) admin->points.emplace_back(enter);
        admin->Show();
    };
}
} // namespace

void registerGameScenes(engine::Engine& engine, engine::Input* input) {
    RegisterGameComponents();
    // The quality level, the fog and the storm value the settings derive reach the renderer.
    RendererGraphicsTarget::InstallForRun();
    // The collision world the islands' bodies live in; one for the whole run.
    if (!engine.system<engine::PhysicsWorld>()) engine.addSystem(std::make_unique<engine::PhysicsWorld>());
    // The islands' navigation mesh, on which creatures find their way; one for the whole run.
    if (!engine.system<engine::Navigation>()) engine.addSystem(std::make_unique<engine::Navigation>());
    auto& scenes = engine.scenes();
    scenes.registerScene("Boot", [](engine::Engine& e, engine::Scene&) {
        // The main-thread queue lives from the first scene to the end of the run.
        e.createObject("DoOnMainThread")->addComponent<DoOnMainThread>();
        // One sign-in to the games service per run; its object ticks the cloud saves to the end.
        engine::GameObject* games = e.createObject("GPGSLogin");
        games->addComponent<GPGSLogin>();
        e.dontDestroyOnLoad(games);
        IslandScenes::createIslandManager(e);
        // The build's feature table: the main menu's promotion button is on.
        auto* features = e.createObject("PlatformBuildSettings")->addComponent<PlatformBuildSettings>();
        features->featuresSettings = {{FeatureId::CROSS_RPOMO_BUTTON_IN_MAIN_MENU, FeatureState::ENABLED,
                                       FeatureState::ENABLED, FeatureState::ENABLED}};
        engine::GameObject* ui = loadLayout(e, "Boot");
        auto* check = e.createObject("ObbDownloader")->addComponent<ObbDownloader>();
        if (ui)
            if (engine::Transform* label = ui->transform().find("Label"))
                check->m_LoadingLabel = label->gameObject().getComponent<engine::Text>();
    });
    scenes.registerScene("Logo", [input](engine::Engine& e, engine::Scene&) {
        loadLayout(e, "Logo");
        e.createObject("Logo")->addComponent<Logo>()->input = input;
    });
    scenes.registerScene("SceneLoader", [](engine::Engine& e, engine::Scene&) {
        engine::GameObject* ui = loadLayout(e, "SceneLoader");
        auto* loader = e.createObject("SceneLoader")->addComponent<SceneLoader>();
        if (ui)
            if (engine::Transform* spinner = ui->transform().find("Spinner"))
                loader->loader = &spinner->gameObject();
    });
    scenes.registerScene("Menu", [](engine::Engine& e, engine::Scene&) {
        e.createObject("MenuController")->addComponent<MenuController>();
    });
    scenes.registerScene("Island_menu", [](engine::Engine& e, engine::Scene&) {
        IslandScenes::buildMenuBackdrop(e, loadLayout(e, "Island_menu"));
    });
    IslandScenes::registerScenes(engine);
    scenes.registerScene("UI_HUD", [](engine::Engine& e, engine::Scene&) { buildHud(e); });
    // The island's quests: the action log, the quest timers and the quest engine.
    scenes.registerScene("UI_Quest", [](engine::Engine& e, engine::Scene&) {
        Verdane::Incendent::SceneQuest* scene = Verdane::Incendent::IncendentInstaller::InstallBindings(e);
        // The journal with the quest window, and over the HUD the quest button with its popup.
        engine::GameObject* journal = engine::UiLayout::load(e, "ui/quests");
        SceneController* hud = SceneController::instance();
        engine::Transform* controls = hud ? hud->gameObject().transform().find("Controls") : nullptr;
        engine::GameObject* overlay = engine::UiLayout::load(e, "ui/quest_button", {}, controls);
        if (journal && scene) InstallQuestScreens(*journal, overlay, *scene);
    });
    scenes.registerScene("UI_Other", [](engine::Engine& e, engine::Scene&) { buildOverlays(e); });
    scenes.registerScene("UI_News", [](engine::Engine& e, engine::Scene&) { buildNews(e); });
    // An item is new against the trusted clock; without network time nothing is too old.
    PanelNews::now = [] { return GameNetworkNow().value_or(engine::DateTime::fromParts(1900, 1, 1)); };
    SceneController::newsWindow = [] {
        PanelNews* panel = g_news.get();
        engine::GameObject* canvas = panel ? panel->canvasRoot.get() : nullptr;
        if (!canvas) return;
        CanvasSwitcher::SwitchOnCanvas(*canvas, [news = engine::Ref<PanelNews>(panel)] {
            if (PanelNews* p = news.get()) p->Show();
        });
    };
    // The tutorial's overlay, over the HUD and the game menu it points into.
    scenes.registerScene("UI_Tutorial", [](engine::Engine& e, engine::Scene&) {
        Verdane::Interface::Game::Tutorial::SceneTutorial::Build(e);
    });
    scenes.registerScene("UI_Option", [](engine::Engine& e, engine::Scene&) { buildOptions(e); });
    scenes.registerScene("UI_Menu", [](engine::Engine& e, engine::Scene&) {
        if (!loadLayout(e, "UI_Menu")) e.createObject("UI_Menu");
    });
    scenes.registerScene("UI_Offer", [](engine::Engine& e, engine::Scene&) {
        if (engine::GameObject* offers = loadLayout(e, "UI_Offer"))
            putShopInMenu(*offers);
        else
            e.createObject("UI_Offer");
    });
}
