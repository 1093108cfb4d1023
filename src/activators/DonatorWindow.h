#pragma once

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <glm/vec4.hpp>

#include <string>

class ActivatorStateDonator;

namespace engine {
class GameObject;
class Text;
} // namespace engine

namespace Verdane::Incendent {

/// The donation window over the HUD: the asked items with held / asked counts, the rewards, and
/// the confirm and skip buttons. It does not pause the game.
class DonatorWindow : public engine::Component {
public:
    static constexpr glm::vec4 kShort{0.9f, 0.25f, 0.2f, 1}; ///< fewer held than asked
    static constexpr glm::vec4 kEnough{1, 1, 1, 1};

    engine::Ref<engine::Text> desc; ///< not written
    engine::Ref<engine::GameObject> parentList;       ///< the asked items' cells
    engine::Ref<engine::GameObject> parentListReward; ///< the rewards' cells
    /// What shows and hides; the window's own object stays up so it is found while hidden.
    engine::Ref<engine::GameObject> panel;

    /// The window of the island that is up; none without one.
    static DonatorWindow* Instance();

    ActivatorStateDonator* currentDonator() const { return m_donator.get(); }
    /// Fills the cells from the donation point and shows the window.
    void Show(ActivatorStateDonator* donator);
    void Hide();
    bool shown() const;
    /// Donates when the player holds enough; otherwise the window stays.
    void OnButtonConfirm();
    void OnButtonSkip();

    /// "held/asked", as the cell shows it.
    static std::string CountText(int held, int asked) { return std::to_string(held) + "/" + std::to_string(asked); }

    void Awake() override;
    void OnDestroy() override;

private:
    engine::Ref<ActivatorStateDonator> m_donator;
};

} // namespace Verdane::Incendent
