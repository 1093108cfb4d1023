#pragma once

#include <cstdint>
#include <string_view>

namespace Verdane::Interface::Game::Quests {

/// A progress record of the old quest model. Slot saves still carry a list of them (always none
/// when we write); nothing fills or reads it.
class QuestProgress {
public:
    static constexpr std::string_view binaryClass = "Verdane.Interface.Game.Quests.QuestProgress";

    std::int32_t id = 0;
    std::int32_t progress = 0;
    std::int32_t full = 0;
    bool completed = false;

    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("id", self.id);
        f("progress", self.progress);
        f("full", self.full);
        f("completed", self.completed);
    }
};

} // namespace Verdane::Interface::Game::Quests
