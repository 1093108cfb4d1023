#pragma once

#include "core/Currency.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <string>

namespace engine {
class Text;
class UiImage;
} // namespace engine

struct EventUpdateBalance;

/// Shows one currency's balance and follows its changes while it is enabled.
class BalanceWindow : public engine::Component {
public:
    Currency currency = Currency::GOLD;
    engine::Ref<engine::Text> textFild;
    engine::Ref<engine::UiImage> imgIcon; ///< optional: shows the currency's picture

    /// Up to seven significant digits, as the balance has always been shown.
    static std::string BalanceText(float balance);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void UpdateBalance(const EventUpdateBalance& e);
    void Show();

    bool m_subscribed = false;
};
