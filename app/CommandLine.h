#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

/// What the player (or a script) asked for on the command line.
struct CommandLine {
    bool headless = false;
    bool help = false;
    std::string dataDir;
    std::optional<std::int64_t> frames;
    std::optional<std::uint64_t> seed;
    /// A PNG of the last frame's screen goes here (needs --frames).
    std::string screenshot;
    /// Time servers to ask instead of the built-in ones (host or host:port, at most five).
    std::optional<std::vector<std::string>> timeServers;
    /// "house" (the game's own ads) or "none" (no ads; kept in the settings for later starts).
    std::optional<std::string> ads;
    /// The geo-IP service of the consent region look-up, "http://host:port" (none: no look-up).
    std::string geoIp;
    /// The cross-promotion document's address; none: the built-in setting.
    std::optional<std::string> crossPromo;
    /// Print the most memory the run held (its peak resident set) when it ends.
    bool peakMemory = false;
    /// The content server of the banners and the other-apps list; empty: none (nothing is asked).
    std::string contentServer;
    std::string error; ///< set when the arguments could not be understood
};

CommandLine parseCommandLine(int argc, char** argv);
const char* commandLineHelp();
