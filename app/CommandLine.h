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
    std::string error; ///< set when the arguments could not be understood
};

CommandLine parseCommandLine(int argc, char** argv);
const char* commandLineHelp();
