#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

namespace engine {
class GameObject;
class Text;
} // namespace engine

/// The comfort window of the building mode: each building set the player has pieces of or has
/// unlocked with its counted pieces against its cap ("Sets/Row0".. under setListParent), and the
/// sleep buff of the current comfort level beside the next level's, one stat a line, the next
/// level's gains marked. Hidden at creation; it refreshes each time it is shown.
class ComfortWindow : public engine::Component {
public:
    engine::Ref<engine::GameObject> Panel, setListParent;
    engine::Ref<engine::Text> curLevelTitle, nextLevelTitle, currentBuff, nextBuff;

    static ComfortWindow* Instance();
    void Awake() override;
    void OnDestroy() override;
    void Show();
    void Hide();
    bool IsShown() const;

private:
    void refresh();
};

void RegisterComfortWindow();
