#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <string>
#include <vector>

class AdminQuestContainer;

namespace Verdane::Incendent {
struct IncendentList;
}

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

/// The developer's quest page of debug builds: every quest of the table in pages of 29, each
/// with a box that marks it completed in the current slot, and a report of the quest chains.
class PanelQuestAdmin : public engine::Component {
public:
    engine::Ref<engine::GameObject> panel; ///< what shows and hides; the component's object when none
    engine::Ref<engine::GameObject> rowTemplate;
    engine::Ref<engine::GameObject> pageTemplate;
    engine::Ref<engine::GameObject> PagesContainer;
    engine::Ref<engine::Text> PageNumText;
    engine::Ref<engine::Button> PrevButton, NextButton;
    std::vector<engine::Ref<AdminQuestContainer>> QuestPagesList;
    int PageIndex = 0;
    bool StartPage = true;
    bool EndPage = true;

    static PanelQuestAdmin* Instance();

    void Show();
    /// Hides the panel and destroys its pages.
    void Hide();
    void PrevBtnClick() { SetPageIndex(PageIndex - 1); }
    void NextBtnClick() { SetPageIndex(PageIndex + 1); }
    /// Shows page x alone, with its number and the buttons that can move from it.
    void SetPageIndex(int x);
    /// Builds the pages for the current slot (none outside the three slots), then logs the chains.
    void UpdateQuest();

    /// The chain report of a quest group: its heading, then per quest its name, "  \t:  " and
    /// the chain of quests whose claim starts the next, oldest first. A chain that comes back to
    /// a quest already on it stops there.
    static std::vector<std::string> ChainReport(const Verdane::Incendent::IncendentList& group);

    void Awake() override;
    void OnDestroy() override;

private:
    void clearPages();
};
