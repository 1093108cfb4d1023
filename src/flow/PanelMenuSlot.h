#pragma once

#include "base/SaveLoad.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <optional>
#include <string>

/// One save slot on a menu window: whenever it comes up it reads the slot's current file and
/// shows the game's play time, or the empty-slot caption.
class PanelMenuSlot : public engine::Component {
public:
    int id = 0;
    engine::Ref<engine::GameObject> panelLine; ///< highlight of a used slot; may be absent
    engine::Ref<engine::Text> textSaveTime;
    engine::Ref<engine::Text> textNotEnable;
    engine::Ref<engine::GameObject> SlotTextContainer;
    /// The slot's game as last read; none for an empty slot.
    std::optional<SaveLoad> data;

    void OnEnable() override;
    virtual void UpdateSlot();
    virtual void SetSlot();
    virtual void HideSlot();
    virtual void SetBtn(bool interactable);
    virtual void SetLine(bool shown);
    virtual void ClickSlot() {}

    /// Play time as hours:minutes:seconds, two digits each, with "days." in front from one
    /// day on: 59 s is "00:00:59", a day, an hour, a minute and a second "1.01:01:01".
    static std::string PlayTimeText(std::int64_t seconds);

private:
    engine::Button* thisBtn();
    engine::Ref<engine::Button> _thisBtn;
    bool m_btnLooked = false;
};
