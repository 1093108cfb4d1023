/*
 * Picks one market's array out of a JSON text and screens the strings taken from its elements.
 * MarketArray isolates the array, Member reads one text field of an element, and StoreLink joins
 * such a text to the market's prefix and puts the result to the link policy. Input that fails a
 * check comes back as nullopt, with JSON parse errors reported that way too.
 */
#include "services/ContentList.h"

#include "services/CrossPromoConfig.h"
#include "services/LinkPolicy.h"

namespace content_list {

std::optional<nlohmann::json> MarketArray(std::string_view text, MarketName market) {
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded() || !doc.is_object()) return std::nullopt;
    auto it = doc.find(MarketSettings::Name(market));
    if (it == doc.end()) return nlohmann::json::array();
    if (!it->is_array()) return std::nullopt;
    // doc is local and about to go, so the array is moved out instead of copied.
    return std::move(*it);
}

std::optional<std::string> Member(const nlohmann::json& element, const char* name, std::size_t maxLength) {
    if (!element.is_object()) return std::nullopt;
    auto it = element.find(name);
    if (it == element.end() || !it->is_string()) return std::nullopt;
    const std::string& s = it->get_ref<const std::string&>();
    if (s.size() > maxLength) return std::nullopt;
    return s;
}

bool IsSafeFileName(std::string_view name) {
    return Lumoret::CrossPromo::IsSafeBundleId(name);
}

std::optional<std::string> StoreLink(MarketName market, const std::string& appUrl) {
    const std::string prefix = MarketSettings::GetMarketPrefix(market);
    // After a prefix the entry is an id; without one it is the whole link.
    if (!prefix.empty() && !IsSafeFileName(appUrl)) return std::nullopt;
    std::string link = prefix + appUrl;
    if (!LinkPolicy::Allows(link)) return std::nullopt;
    return link;
}

} // namespace content_list
