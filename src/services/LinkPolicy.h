#pragma once

#include <string>
#include <string_view>
#include <vector>

/// Which outside links the game may hand to the system: web links over https to a listed host
/// (no user part, no port, no spaces or control characters), and the store and social apps' own
/// schemes. Downloaded documents name links too, so every link passes here before it is opened.
struct LinkPolicy {
    /// Hosts a web link may name, compared without regard to case. A setting.
    inline static std::vector<std::string> allowedHosts = {
        "play.google.com", "apps.apple.com", "www.amazon.com", "vk.com",
        "m.vk.com",        "www.facebook.com", "tessarine.example"};
    /// App schemes that may be opened (their handler is the store or social app).
    inline static std::vector<std::string> appSchemes = {"market", "itms-apps", "vk", "fb"};
    static constexpr std::size_t kMaxLength = 2048;

    /// True when the link may be opened.
    static bool Allows(std::string_view url);
    /// True for a web (https) link; false for an app link or anything else.
    static bool IsWebLink(std::string_view url);
};
