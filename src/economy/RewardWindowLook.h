#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/tween/Sequence.h"

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace engine {
class GameObject;
class Text;
} // namespace engine

/// What the goods information pop-up shows of a good.
struct RewardItemInfoData {
    std::string name;
    std::string description;
};

/// The goods information pop-up: the name, description and count of an item, a creature or a
/// currency.
class RewardItemInfo : public engine::Component {
public:
    engine::Ref<engine::GameObject> Panel;
    engine::Ref<engine::Text> Name, Description, Count;

    /// An item of the item table first, then a creature of the creature table (no description),
    /// then a currency by its member name ("GOLD"); none (logged) for anything else.
    static std::optional<RewardItemInfoData> Resolve(const std::string& name);
    /// Fills and shows the pop-up; leaves it as it was when the name is no good.
    void Show(const std::string& name, int count);
    void Hide();
};

/// The rotating rays behind one goods box: RayMain and RayFront turn, RayBack breathes, while the
/// holder is shown; the bonus look marks goods that a bonus event added.
class RetroRaysReward : public engine::Component {
public:
    engine::Ref<engine::GameObject> RayMain, RayBack, RayFront, RayAditional;
    void SetRewardType(bool bonus);
    void OnEnable() override;
    void OnDisable() override;
};

/// The reward window's entrance: the goods table drops in with a bounce, the claim button rises,
/// then each box grows in turn with the prize sound. Runs in real time, so it plays while the
/// game is paused.
class RewardWindowTimeline {
public:
    static constexpr float APPEAR_DELAY = 0.5f;
    static constexpr float SCALE_TIME = 0.7f;
    static constexpr float kTableDrop = 95, kButtonRise = 60;

    /// Starts the entrance for the window's boxes ("Box0".. under table, each with a "Rays"
    /// holder) and its claim button; a running entrance is stopped first.
    void Play(engine::GameObject& table, engine::GameObject& button, int shownBoxes);
    void Stop();

private:
    engine::SequenceRef m_timeline, m_goods;
    std::optional<glm::vec2> m_tableAt, m_buttonAt;
};
