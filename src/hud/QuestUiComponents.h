#pragma once

namespace engine {
class GameObject;
}
namespace Verdane::Incendent {
class SceneQuest;
}

/// Registers the quest screens' layout components (journal, quest window, offers, quest button,
/// new-quest popup, alarm, the game menu's quest tab).
void RegisterQuestUiComponents();

/// Joins the quest screens to the island's quest scene: the journal's layout ("ui/quests") and
/// the overlay's ("ui/quest_button", the button and the popup; none leaves the journal without
/// a button). Each screen gets the engine and the timers, the engine gets the quest window and
/// the close of the windows, and the scene its overlay, hidden while a full-screen window is open.
void InstallQuestScreens(engine::GameObject& journalScreens, engine::GameObject* overlay,
                         Verdane::Incendent::SceneQuest& scene);
