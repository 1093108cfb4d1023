#pragma once

#include "core/SlotTemplate.h"
#include "core/TimedUpdate.h"
#include "core/Currency.h"

#include "engine/ui/CanvasGroup.h"

#include <optional>
#include <string>

class PlayerItemsTemplate;

/// One row of the item feed: it waits its turn (real time), shows for a while (game time) and
/// fades out, then removes itself.
class PanelNewItemSlotTemplate : public SlotTemplate {
public:
    engine::Ref<engine::GameObject> imgDelete;
    engine::Ref<engine::Text> text;
    engine::Ref<engine::GameObject> flashGO;
    float appeartime = 0;
    engine::Ref<engine::CanvasGroup> canvasGroup;
    bool fading = false;

    static constexpr float time = 7;
    static constexpr float fadeSpeed = 3;
    /// Between fade steps, in game time.
    static constexpr float kFadeStep = 0.01f;

    void Awake() override;
    void Update() override;

    void SetUpdateCount(const PlayerItemsTemplate* item, int delta);
    void SetDelete(const PlayerItemsTemplate* item);
    void SetCurrency(Currency currency, int delta);
    void SetTextAnnouncement(const std::string& value);
    void Show() override;

    float opacity() const;

private:
    void setText(const std::string& value);
    void setDeleteMark(bool on);
    void step(TimedUpdate& timer);
    std::optional<TimedUpdate> timedUpdate;
};
