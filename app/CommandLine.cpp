/*
 * Turns argv into a CommandLine and supplies the help text. The parser walks the arguments once
 * from left to right, and the first problem is put in error and ends the walk. Fields may already
 * hold partial or rejected values by then, so a caller must look at error before any other field,
 * as main does. When an option with a value is repeated, the last one wins.
 */
#include "CommandLine.h"

#include <charconv>
#include <string_view>

namespace {
// main copies the list into NISTDate::servers without a size check of its own, so this cap has to
// fit that container. The help text and the error message spell the number out separately.
constexpr std::size_t kMaxTimeServers = 5;

template <class T> bool parseNumber(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // The end check refuses trailing text: "12x" parses 12 but stops at the x, so it fails. Empty
    // text, a leading space or plus sign, and a number too large for T fail too, as does a minus
    // sign when T is unsigned.
    return ec == std::errc() && end == text.data() + text.size();
}
} // namespace

const char* commandLineHelp() {
    return "Usage: tessarine [options]\n"
           "  --headless        run without a window, sound or drawing\n"
           "  --data-dir DIR    keep settings, saves and logs in DIR\n"
           "  --frames N        stop after N frames\n"
           "  --seed N          seed the random source (default: from the clock)\n"
           "  --screenshot FILE write the last frame's screen to FILE as PNG (with --frames)\n"
           "  --time-servers L  ask the time servers in L (host[:port] separated by commas, at most 5)\n"
           "  --ads KIND        house: the game's own ads (the default); none: no ads (kept for later runs)\n"
           "  --geo-ip URL      look the player's country up at URL (http://host:port) for the consent dialog\n"
           "  --cross-promo URL the cross-promotion document (update check); \"\" for none\n"
           "  --peak-memory     print the run's peak resident memory when it ends\n"
           "  --content-server URL the maker's server of banners and other games (none by default)\n"
           "  --help            show this text\n";
}

CommandLine parseCommandLine(int argc, char** argv) {
    CommandLine cl;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // Moves i onto the value so that the loop doesn't read it as an option. The next argument
        // is taken whatever it looks like: "--data-dir --headless" names a folder "--headless".
        auto value = [&]() -> std::string_view {
            if (i + 1 >= argc) {
                cl.error = std::string(arg) + " needs a value";
                return {};
            }
            return argv[++i];
        };
        if (arg == "--headless") {
            cl.headless = true;
        } else if (arg == "--peak-memory") {
            cl.peakMemory = true;
        } else if (arg == "--help" || arg == "-h") {
            cl.help = true;
        } else if (arg == "--data-dir") {
            cl.dataDir = std::string(value());
        } else if (arg == "--frames") {
            std::int64_t n = 0;
            std::string_view v = value();
            // Testing error first keeps the "needs a value" message from being overwritten; the
            // options below do the same.
            if (cl.error.empty() && (!parseNumber(v, n) || n < 0))
                cl.error = "--frames takes a whole number of frames";
            cl.frames = n;
        } else if (arg == "--seed") {
            std::uint64_t n = 0;
            std::string_view v = value();
            if (cl.error.empty() && !parseNumber(v, n)) cl.error = "--seed takes a whole number";
            cl.seed = n;
        } else if (arg == "--screenshot") {
            cl.screenshot = std::string(value());
        } else if (arg == "--time-servers") {
            std::string_view list = value();
            std::vector<std::string> servers;
            while (cl.error.empty() && !list.empty()) {
                // For "a:1,b" the comma is at 3, giving "a:1" and leaving "b"; then find returns
                // npos, substr takes the rest and the list ends.
                const std::size_t comma = list.find(',');
                servers.emplace_back(list.substr(0, comma));
                list = comma == std::string_view::npos ? std::string_view{} : list.substr(comma + 1);
            }
            if (servers.size() > kMaxTimeServers) cl.error = "--time-servers takes at most 5 servers";
            cl.timeServers = std::move(servers);
        } else if (arg == "--ads") {
            std::string_view v = value();
            if (cl.error.empty() && v != "house" && v != "none") cl.error = "--ads takes house or none";
            cl.ads = std::string(v);
        } else if (arg == "--geo-ip") {
            std::string_view v = value();
            if (cl.error.empty() && v.rfind("http://", 0) != 0) cl.error = "--geo-ip takes an http:// address";
            cl.geoIp = std::string(v);
        } else if (arg == "--cross-promo") {
            std::string_view v = value();
            // An empty value is accepted here and still sets the optional, so main uses it instead
            // of the built-in address.
            if (cl.error.empty() && v.rfind("https://", 0) != 0 && v.rfind("http://127.0.0.1", 0) != 0 &&
                v.rfind("http://localhost", 0) != 0 && !v.empty())
                cl.error = "--cross-promo takes an https:// address (or http:// on this machine)";
            cl.crossPromo = std::string(v);
        } else if (arg == "--content-server") {
            std::string_view v = value();
            if (cl.error.empty() && v.rfind("https://", 0) != 0 && v.rfind("http://127.0.0.1", 0) != 0 &&
                v.rfind("http://localhost", 0) != 0)
                cl.error = "--content-server takes an https:// address (or http:// on this machine)";
            cl.contentServer = std::string(v);
        } else {
            cl.error = "unknown option " + std::string(arg);
        }
        if (!cl.error.empty()) break;
    }
    // Checked after the loop so that the two options may come in either order.
    if (cl.error.empty() && !cl.screenshot.empty() && !cl.frames) cl.error = "--screenshot needs --frames";
    return cl;
}
