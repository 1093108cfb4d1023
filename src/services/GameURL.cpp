/*
 * Picks the outside link for a button from the strings in the header, read at call time. The store
 * links depend on the build's market, and inApp matters there only for GOOGLE; the help and group
 * links depend on inApp alone.
 */
#include "services/GameURL.h"

#include "core/BuildSettings.h"

std::string GameURL::urlMoreApps(bool inApp) {
    switch (BuildSettings::Market) {
    case TargetMarket::GOOGLE: return inApp ? urlMoreAppsGoogleApp : urlMoreAppsGoogle;
    case TargetMarket::AMAZON: return urlMoreAppsAmazone;
    case TargetMarket::IOS: return urlMoreAppsIOS;
    }
    return {};
}

std::string GameURL::urlReview(bool inApp) {
    switch (BuildSettings::Market) {
    case TargetMarket::GOOGLE: return inApp ? urlReviewGoogleApp : urlReviewGoogle;
    case TargetMarket::AMAZON: return urlReviewAmazone;
    case TargetMarket::IOS: return urlReviewIOS;
    }
    return {};
}

std::string GameURL::urlHelp(bool inApp) {
    return inApp ? urlVKHelpApp : urlVKHelp;
}

std::string GameURL::urlVK(bool inApp) {
    return inApp ? urlVKGroupApp : urlVKGroup;
}

std::string GameURL::urlFB(bool inApp) {
    return inApp ? urlFBGroupApp : urlFBGroup;
}
