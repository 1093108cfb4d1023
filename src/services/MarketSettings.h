#pragma once

#include <array>
#include <string>
#include <string_view>

/// The market as the content server's lists name it.
enum class MarketName : int { google = 0, ios = 1, amazon = 2 };

/// The maker's content server (banner and other-apps lists, their pictures): where it is and how
/// its files are laid out. With no server set nothing is fetched.
struct MarketSettings {
    /// The server's root, ending in "/"; empty: none. A setting (the command line sets it).
    inline static std::string ServerURL;
    static constexpr const char* ConfigFolder = "config/";
    static constexpr const char* BannersFolder = "banners/";
    static constexpr const char* OtherAppFolder = "otherApp/";
    static constexpr const char* IconFolder = "icon/";
    /// Store page addresses the lists' "AppURl" completes, by market; a setting.
    inline static std::array<std::string, 3> MarketPrefixs = {
        "https://play.google.com/store/apps/details?id=", "https://apps.apple.com/app/", ""};

    static std::string Config() { return ServerURL + ConfigFolder; }
    static std::string Banners() { return ServerURL + BannersFolder; }
    static std::string OtherApp() { return ServerURL + OtherAppFolder; }
    static std::string Icon() { return ServerURL + IconFolder; }

    /// The prefix of a market; empty for any other value.
    static std::string GetMarketPrefix(MarketName market);
    /// The build's market as the lists name it.
    static MarketName FromBuild();
    /// "google", "ios" or "amazon".
    static const char* Name(MarketName market);
    /// Sets the server; false (and none set) unless it is https, or plain http on this machine.
    static bool SetServer(std::string url);
    /// A list's address with "?" and a random number, so no cache on the way serves an old copy.
    static std::string WithRandomSuffix(const std::string& address);
};
