#pragma once

namespace Pelk::GDPR {

/// The stored consent choice.
class Settings {
public:
    /// True when the stored int "GDPR_SETTINGS_FIRST" is 1.
    static bool ConsentIsSelect();
};

} // namespace Pelk::GDPR
