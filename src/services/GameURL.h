#pragma once

#include <string>

/// The outside links: store pages of the maker and of this game, the help page and the two social
/// groups, each as an app link (a store or social app's own scheme) and as a web link. They are
/// settings of the account; the values below are this build's.
struct GameURL {
    inline static std::string urlMoreAppsGoogleApp = "market://search?q=pub:Tessarine";
    inline static std::string urlMoreAppsGoogle = "https://play.google.com/store/apps/developer?id=Tessarine";
    inline static std::string urlMoreAppsAmazone = "https://www.amazon.com/s?k=Tessarine&i=mobile-apps";
    inline static std::string urlMoreAppsIOS = "itms-apps://apps.apple.com/developer/tessarine/id1000000000";
    inline static std::string urlReviewGoogleApp = "market://details?id=com.tovalink.brambleholt";
    inline static std::string urlReviewGoogle = "https://play.google.com/store/apps/details?id=com.tovalink.brambleholt";
    inline static std::string urlReviewIOS = "itms-apps://apps.apple.com/app/id1000000001";
    inline static std::string urlReviewAmazone = "https://www.amazon.com/dp/B000000001";
    inline static std::string urlVKHelpApp = "vk://vk.com/topic-1000000_1";
    inline static std::string urlVKHelp = "https://vk.com/topic-1000000_1";
    inline static std::string urlVKGroupApp = "vk://vk.com/tessarine";
    inline static std::string urlVKGroup = "https://vk.com/tessarine";
    inline static std::string urlFBGroupApp = "fb://page/tessarine";
    inline static std::string urlFBGroup = "https://www.facebook.com/tessarine";

    /// The link to open for the build's market; empty for a market without one.
    static std::string urlMoreApps(bool inApp);
    static std::string urlReview(bool inApp);
    /// The same for every market.
    static std::string urlHelp(bool inApp);
    static std::string urlVK(bool inApp);
    static std::string urlFB(bool inApp);
};
