/*
 * Keeps a label in step with one currency's balance. Each refresh reads the current amount from
 * Balance; the event only tells which currency changed. Listening lasts from enable to disable,
 * tracked by m_subscribed.
 */
#include "hud/BalanceWindow.h"

#include "items/Balance.h"

#include "core/Events.h"
#include "core/MyLoad.h"
#include "core/WorldEvents.h"

#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

#include <fmt/format.h>

std::string BalanceWindow::BalanceText(float balance) {
    // 1234567 prints in full, but 12345678 has eight digits and turns into 1.234568e+07.
    return fmt::format("{:.7g}", balance);
}

void BalanceWindow::Start() {
    if (engine::UiImage* image = imgIcon.get()) {
        const std::string_view path = MyLoad::CurrencyIconPath(currency);
        if (MyLoad::Sprite picture = MyLoad::GetIcon(currency))
            image->setSprite(engine::Sprite::fromImage(std::string(path), std::move(picture)));
    }
    // The layout sets the label after the first enable, so the first balance is shown here.
    Show();
}

void BalanceWindow::OnEnable() {
    // The flag keeps a repeated enable from adding a second listener.
    if (!m_subscribed) {
        Events::instance().AddListener<EventUpdateBalance>(this, &BalanceWindow::UpdateBalance);
        m_subscribed = true;
    }
    Show();
}

void BalanceWindow::OnDisable() {
    if (!m_subscribed) return;
    Events::instance().RemoveListener<EventUpdateBalance>(this, &BalanceWindow::UpdateBalance);
    m_subscribed = false;
}

void BalanceWindow::OnDestroy() {
    // Does nothing more if the disable has already run, since the flag is then false.
    OnDisable();
}

void BalanceWindow::UpdateBalance(const EventUpdateBalance& e) {
    if (e.currency == currency) Show();
}

void BalanceWindow::Show() {
    if (engine::Text* label = textFild.get()) label->setText(BalanceText(Balance::Get(currency)));
}
