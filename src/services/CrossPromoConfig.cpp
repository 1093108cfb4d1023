/*
 * Turns the text of a cross-promotion XML document into a CrossPromoConfig, and holds the id check
 * applied to its games. LoadCfg tests the size and the root, then walks the Games and Game
 * elements, while readGame and readLang fill plain structs from child elements by name. Errors met
 * during the walk travel as a Reject, which LoadCfg catches and turns into an empty result with a
 * reason. A document that passes replaces the one shared Instance.
 */
#include "services/CrossPromoConfig.h"

#include "engine/xml/XmlDocument.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <stdexcept>

namespace Lumoret::CrossPromo {

namespace {

// Carries the reason from any depth of the walk to LoadCfg. The readers that throw it must be
// called inside LoadCfg's try block.
struct Reject : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Accepts null, so the document's root can be passed unchecked. An element without a namespace
// never matches, and names are compared with their case.
bool inXk(const engine::xml::XmlNode* n, const char* name) {
    return n && n->ns && CrossPromoConfig::kNamespace == n->ns && std::strcmp(n->local, name) == 0;
}

std::string text(const engine::xml::XmlNode* n) {
    return n->text ? std::string(n->text, n->textLength) : std::string();
}

// Only the exact words pass: "True", "1" or an empty element throws, and that rejects the whole
// document, not just the game.
bool boolean(const engine::xml::XmlNode* n) {
    const std::string t = text(n);
    if (t == "true") return true;
    if (t == "false") return false;
    throw Reject(std::string("not a boolean in ") + n->local + ": \"" + t + "\"");
}

// Unknown children are skipped, missing ones leave their field empty, and when one is repeated the
// last wins.
CrossPromoConfig::Game::Lang readLang(const engine::xml::XmlNode* lang) {
    CrossPromoConfig::Game::Lang l;
    const std::pair<const char*, std::string*> fields[] = {
        {"LangId", &l.LangId}, {"Name", &l.Name}, {"Text", &l.Text}, {"PicturePortraitURL", &l.PicturePortraitURL},
        {"PictureLandscapeURL", &l.PictureLandscapeURL}, {"IconURL", &l.IconURL}};
    for (const auto* c = lang->firstChild; c; c = c->next)
        for (const auto& [name, field] : fields)
            if (inXk(c, name)) *field = text(c);
    return l;
}

// Fields follow the same rules as in readLang. Flags start as false, so a game without an Enabled
// element counts as disabled. Several Langs elements add up in one list, and the limit applies to
// their sum.
CrossPromoConfig::Game readGame(const engine::xml::XmlNode* game) {
    CrossPromoConfig::Game g;
    const std::pair<const char*, std::string*> fields[] = {
        {"BundleId", &g.BundleId},
        {"PlayMarketId", &g.PlayMarketId},
        {"IOSMarketId", &g.IOSMarketId},
        {"AmazonMarketId", &g.AmazonMarketId},
        {"ForceUpdateVersion", &g.ForceUpdateVersion},
        {"LatestVersion", &g.LatestVersion},
        {"AppStoreForceUpdateVersion", &g.AppStoreForceUpdateVersion},
        {"AppStoreLatestVersion", &g.AppStoreLatestVersion},
        {"AmazonForceUpdateVersion", &g.AmazonForceUpdateVersion},
        {"AmazonLatestVersion", &g.AmazonLatestVersion},
        {"AdditionalInfo", &g.AdditionalInfo}};
    const std::pair<const char*, bool*> flags[] = {
        {"Featured", &g.Featured}, {"Enabled", &g.Enabled}, {"ShowIcon", &g.ShowIcon}};
    for (const auto* c = game->firstChild; c; c = c->next) {
        for (const auto& [name, field] : fields)
            if (inXk(c, name)) *field = text(c);
        for (const auto& [name, flag] : flags)
            if (inXk(c, name)) *flag = boolean(c);
        if (inXk(c, "Langs"))
            for (const auto* l = c->firstChild; l; l = l->next) {
                if (!inXk(l, "Lang")) continue;
                // Tested before adding: 16 languages pass and a 17th rejects the document.
                if (g.Langs.size() >= CrossPromoConfig::kMaxLangs) throw Reject("too many languages");
                g.Langs.push_back(readLang(l));
            }
    }
    return g;
}

} // namespace

std::string CrossPromoConfig::Game::Lang::ToString() const {
    return "[Lang: LangId=" + LangId + ", Name=" + Name + ", Text=" + Text + ", PicturePortraitURL=" +
           PicturePortraitURL + ", PictureLandscapeURL=" + PictureLandscapeURL + ", IconURL=" + IconURL + "]";
}

// The App Store and Amazon versions and AdditionalInfo are not part of this text.
std::string CrossPromoConfig::Game::ToString() const {
    std::string s = "[Game: BundleId=" + BundleId + ", PlayMarketId=" + PlayMarketId + ", IOSMarketId=" + IOSMarketId +
                    ", AmazonMarketId=" + AmazonMarketId + ", ForceUpdateVersion=" + ForceUpdateVersion +
                    ", LatestVersion=" + LatestVersion + ", Featured=" + (Featured ? "true" : "false") +
                    ", Enabled=" + (Enabled ? "true" : "false") + ", ShowIcon=" + (ShowIcon ? "true" : "false") +
                    ", Langs=";
    for (const Lang& l : Langs) s += l.ToString();
    return s + "]";
}

std::optional<CrossPromoConfig> CrossPromoConfig::LoadCfg(std::string_view text, std::string* error) {
    std::string why;
    auto fail = [&](std::string reason) -> std::optional<CrossPromoConfig> {
        if (error) *error = std::move(reason);
        return std::nullopt;
    };
    if (text.empty()) return fail("empty document");
    // The limit is 262144 bytes; a text of exactly that size still passes.
    if (text.size() > kMaxBytes) return fail("document too large");
    // The parser refuses document type declarations and undeclared entities outright.
    engine::xml::XmlDocument doc;
    if (!doc.parse(text, why)) return fail(why);
    const engine::xml::XmlNode* root = doc.root();
    if (!inXk(root, "CrossPromo")) return fail("not a cross-promotion document");
    CrossPromoConfig cfg;
    try {
        for (const auto* c = root->firstChild; c; c = c->next) {
            if (!inXk(c, "Games")) continue;
            for (const auto* g = c->firstChild; g; g = g->next) {
                if (!inXk(g, "Game")) continue;
                // Games holds only those kept so far. Once it has 64, the next Game element
                // rejects the document before its id is looked at.
                if (cfg.Games.size() >= kMaxGames) throw Reject("too many games");
                Game game = readGame(g);
                // The id names a picture file and a settings key: anything else is left out.
                if (IsSafeBundleId(game.BundleId)) cfg.Games.push_back(std::move(game));
            }
        }
    } catch (const Reject& r) {
        return fail(r.what());
    }
    // Reached only when the whole walk succeeded, so a rejected document leaves the earlier
    // Instance in place. The caller gets a copy of its own.
    Instance() = cfg;
    return cfg;
}

std::optional<CrossPromoConfig>& CrossPromoConfig::Instance() {
    static std::optional<CrossPromoConfig> last;
    return last;
}

// For example "com.a-b_1" passes, while ".a", "a..b" and "a/b" fail.
bool IsSafeBundleId(std::string_view id) {
    if (id.empty() || id.size() > 128 || id.front() == '.' || id.find("..") != std::string_view::npos) return false;
    // The unsigned char parameter matters: isalnum is undefined for negative values, which bytes
    // above 127 can be as plain char.
    return std::all_of(id.begin(), id.end(), [](unsigned char c) {
        return std::isalnum(c) || c == '.' || c == '_' || c == '-';
    });
}

} // namespace Lumoret::CrossPromo
