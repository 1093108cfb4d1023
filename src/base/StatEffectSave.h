#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class StatEffect;

/// A buff in the slot save: the template's name and the seconds it has left.
class StatEffectSave {
public:
    static constexpr std::string_view binaryClass = "StatEffectSave";

    std::optional<std::string> name;
    std::int32_t timeLeft = 0;

    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("name", self.name);
        f("timeLeft", self.timeLeft);
    }

    /// The buff template of that name with its time left set to the saved seconds, held to
    /// [0, the buff's `maxTime`]; none when no template has the name.
    std::shared_ptr<StatEffect> ToLive() const;

    friend bool operator==(const StatEffectSave&, const StatEffectSave&) = default;
};
