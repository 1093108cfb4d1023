/*
 * Runs a manual bootstrap screen whose handlers each make one start-up call, apart from the one
 * that moves on to the loader. Registering the scene only stores a builder; when that runs, it
 * creates the component, binds the button names to its methods and then loads the layout with
 * those bindings. No handler checks whether another ran first.
 */
#include "flow/TestInit.h"

#include "core/Localization.h"
#include "core/MyGameManager.h"
#include "services/GPGSLogin.h"
#include "base/MApplication.h"
#include "services/AdsFrontEnd.h"
#include "services/Analytics.h"

#include "engine/app/Engine.h"
#include "engine/scenes/SceneManager.h"
#include "engine/ui/UiBindings.h"
#include "engine/ui/UiLayout.h"

#include <memory>

void TestInit::StartAnalytics() {
    Analytics::Current().StartSession();
}

void TestInit::StartAdsFacade() {
    AdsFrontEnd::Current().Init();
}

void TestInit::StartAdsFacadeShowRewardedVideo() {
    AdsFrontEnd::Current().ShowRewardedVideo("");
}

void TestInit::StartLocalization() {
    Localization::instance().SetLanguage(MyGameManager::language(), false);
}

void TestInit::StartMApplication() {
    MApplication::Init();
}

void TestInit::StartGPGSLogin() {
    GPGSLogin::Init();
}

void TestInit::Next() {
    // Initialises here as well, so the loader scene can be reached without pressing
    // StartMApplication; pressing both calls Init twice.
    MApplication::Init();
    engine().scenes().loadScene("SceneLoader", engine::LoadSceneMode::Single);
}

void TestInit::RegisterScene(engine::SceneManager& scenes) {
    scenes.registerScene(std::string(SceneName), [](engine::Engine& e, engine::Scene&) {
        engine::Ref<TestInit> init = e.createObject("TestInit")->addComponent<TestInit>();
        auto bindings = std::make_shared<engine::UiBindings>();
        using Op = void (TestInit::*)();
        // The names are the keys handed to the layout, so renaming one here means renaming it
        // there too.
        const std::pair<const char*, Op> buttons[] = {
            {"StartAnalytics", &TestInit::StartAnalytics},
            {"StartAdsFacade", &TestInit::StartAdsFacade},
            {"StartAdsFacadeShowRewardedVideo", &TestInit::StartAdsFacadeShowRewardedVideo},
            {"StartLocalization", &TestInit::StartLocalization},
            {"StartMApplication", &TestInit::StartMApplication},
            {"StartGPGSLogin", &TestInit::StartGPGSLogin},
            {"Next", &TestInit::Next},
        };
        for (const auto& [name, op] : buttons)
            bindings->on(name, [init, op] {
                // The lambda holds its own copies of the reference and the member pointer, since
                // the table is gone once the builder returns; a click after the component has gone
                // does nothing.
                if (TestInit* t = init.get()) (t->*op)();
            });
        engine::UiLayout::load(e, "ui/TestInit", bindings);
    });
}
