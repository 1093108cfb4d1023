#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Lumoret::CrossPromo {

enum class CurrentPlatformEnum : int { Android = 0, Ios = 1, Amazon = 2 };
enum class LangsEnum : int { En = 0, Ru = 1 };
enum class FormatEnum : int { Portrait = 0, Landscape = 1 };

/// The cross-promotion document: the maker's games, each with its store links, versions, flags
/// and one entry per language. Every element is in the namespace "Xk".
class CrossPromoConfig {
public:
    struct Game {
        struct Lang {
            std::string LangId, Name, Text, PicturePortraitURL, PictureLandscapeURL, IconURL;
            std::string ToString() const;
        };
        std::string BundleId, PlayMarketId, IOSMarketId, AmazonMarketId, ForceUpdateVersion, LatestVersion;
        std::string AppStoreForceUpdateVersion, AppStoreLatestVersion, AmazonForceUpdateVersion, AmazonLatestVersion;
        std::string AdditionalInfo;
        bool Featured = false, Enabled = false, ShowIcon = false;
        std::vector<Lang> Langs;
        std::string ToString() const;
    };

    std::vector<Game> Games;

    /// Reads a document and keeps it as Instance; none (error set) when it is not one. A document
    /// type declaration, a wrong root, a boolean that is not "true" or "false" or more than
    /// kMaxGames games reject it; a game whose BundleId is not a safe id is left out.
    static std::optional<CrossPromoConfig> LoadCfg(std::string_view text, std::string* error = nullptr);
    /// The last document read.
    static std::optional<CrossPromoConfig>& Instance();

    static constexpr std::string_view kNamespace = "Xk";
    static constexpr std::size_t kMaxBytes = 256 * 1024;
    static constexpr std::size_t kMaxGames = 64;
    static constexpr std::size_t kMaxLangs = 16;
};

/// True for an application id that may name a file and a settings key: 1 to 128 letters, digits,
/// ".", "_" or "-", not starting with "." and without "..".
bool IsSafeBundleId(std::string_view id);

} // namespace Lumoret::CrossPromo
