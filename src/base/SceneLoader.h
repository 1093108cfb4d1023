#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <string>

/// The small scene every change between the menu and an island goes through: it turns its
/// spinner while the next full scene loads in its place.
class SceneLoader : public engine::Component {
public:
    static std::string NextScene;
    engine::Ref<engine::GameObject> loader; ///< the spinner
    float SPEED = 10;                        ///< degrees a frame

    /// To the main menu, with the menu's forced quality level.
    static void LoadMenu();
    /// To an island scene: the event bus is emptied and the forced quality level dropped first.
    static void LoadIsland(const std::string& islandScene);
    static bool IsMenu() { return NextScene == "Menu"; }

    void Start() override;
    void Update() override;

private:
    engine::Routine load();
};
