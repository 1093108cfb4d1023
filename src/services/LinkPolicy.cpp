/*
 * Decides whether an address may leave the game through a chain of checks, each able to refuse it:
 * length and characters first, then the scheme, then, for https, the host. The address is lowered
 * before comparing and the lists are not, so their entries must be in lower case.
 */
#include "services/LinkPolicy.h"

#include <algorithm>
#include <cctype>

namespace {

std::string lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return out;
}

bool plainCharacters(std::string_view url) {
    return std::all_of(url.begin(), url.end(), [](unsigned char c) { return c > 0x20 && c < 0x7f && c != '\\'; });
}

} // namespace

bool LinkPolicy::IsWebLink(std::string_view url) {
    return lower(url.substr(0, 8)) == "https://";
}

bool LinkPolicy::Allows(std::string_view url) {
    if (url.empty() || url.size() > kMaxLength || !plainCharacters(url)) return false;
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    const std::string scheme = lower(url.substr(0, colon));
    if (!std::all_of(scheme.begin(), scheme.end(), [](char c) { return std::isalnum((unsigned char)c) || c == '-'; }))
        return false;
    if (scheme != "https")
        return std::find(appSchemes.begin(), appSchemes.end(), scheme) != appSchemes.end();
    if (url.substr(colon, 3) != "://") return false;
    const std::string_view rest = url.substr(colon + 3);
    const std::string host = lower(rest.substr(0, rest.find_first_of("/?#")));
    // A user part or a port would let a listed name point somewhere else.
    if (host.find_first_of("@:") != std::string::npos) return false;
    return std::find(allowedHosts.begin(), allowedHosts.end(), host) != allowedHosts.end();
}
