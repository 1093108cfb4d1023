#pragma once

#include <string>
#include <string_view>

/// Where core code turns "#..." text keys into the player's language. The localisation installs
/// its look-up when it starts; until then a key reads as itself, as a key missing from the
/// localisation table does.
class TextLookup {
public:
    using Function = std::string (*)(std::string_view key);

    static std::string GetText(std::string_view key);
    /// Installs the look-up; none goes back to keys reading as themselves.
    static void Install(Function lookup);
};
