#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <string>

namespace engine {
class GameObject;
class Text;
class UiImage;
} // namespace engine
struct NPCTemplate;
class PanelPet;

/// One row of the pet list: the creature's icon, name, selection mark, and its state for the
/// player (not tamed, alive, dead, out as the pet).
class PanelPetTemplate : public engine::Component {
public:
    PanelPet* panelPet = nullptr;
    engine::Ref<engine::UiImage> imgIcon, imgStatus;
    engine::Ref<engine::Text> txtName;
    engine::Ref<engine::GameObject> objSelect;
    std::string spNotTame, spAlive, spDie, spCall; ///< the status pictures
    int id = 0;
    const NPCTemplate* npc = nullptr;

    void Set(int rowId, const NPCTemplate* creature);
    void UpdateData();
    void Select(bool on);
    void Click();
    void LoadImage();
    void HideImage();
    /// The status picture the row shows for the player now.
    const std::string& StatusSprite() const;
};
