/*
 * Turns platform and feature ids into fixed display text. The switches have no default label, so a
 * compiler that warns about unhandled enumerators can point out a new id that still lacks a name.
 */
#include "core/PlatformNames.h"

std::string PlatformsManager::ToLocalizedString(PlatformId platform) {
    switch (platform) {
    case PlatformId::GOOGLE_PLAY:
        return "Google Play";
    case PlatformId::AMAZON_APPSTORE:
        return "Amazon Appstore";
    case PlatformId::APPLE_STORE:
        return "Apple Store";
    }
    return std::to_string(static_cast<int>(platform));
}

std::string FeaturesManager::ToLocalizedString(FeatureId feature) {
    switch (feature) {
    case FeatureId::CROSS_RPOMO_BUTTON_IN_MAIN_MENU:
        return "Кросс-промо кнопка в главном меню";
    case FeatureId::CROSS_RPOMO_IN_BONUSES:
        return "Кросс-промо в окне бонусов";
    case FeatureId::PROMO_CODE_RENAMED_TO_GIFT_CODE:
        return "Промо код переименован в подарочный код";
    case FeatureId::PROMO_CODE_BUTTON:
        return "Кнопка промо кода в настройках";
    case FeatureId::INVITE_FRIEND_BUTTONS:
        return "Кнопки приглашения друга";
    case FeatureId::RATE_US_IN_BONUSES:
        return "Кнопка Rate Us в окне бонусов";
    case FeatureId::UNREWARDED_RATE_US_IN_ROTATOR:
        return "Rate Us в ротаторе без награды";
    }
    // FeatureId has no enumerator 3, so a table row holding that number ends up here and shows as
    // "3" instead of failing.
    return std::to_string(static_cast<int>(feature));
}
