/*
 * Shows what a donation point asks and pays, and returns the player's answer to it. The donation
 * state finds the window through Instance and calls Show, which remembers the point and fills the
 * cells already present in the layout. Confirm and skip then act on that remembered point. The
 * point itself decides whether the donation succeeds; the window just reacts to the result.
 */
#include "activators/DonatorWindow.h"

#include "activators/ActivatorQuestStates.h"

#include "core/Currency.h"
#include "core/MyLoad.h"
#include "core/SlotTemplate.h"

#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <vector>

namespace Verdane::Incendent {

namespace {
engine::Ref<DonatorWindow> g_window;

// Children without a SlotTemplate are left out, so an index counts cells and not children. A
// missing parent gives an empty list.
std::vector<SlotTemplate*> cellsOf(engine::GameObject* parent) {
    std::vector<SlotTemplate*> cells;
    if (!parent) return cells;
    for (engine::Transform* child : parent->transform().children())
        if (SlotTemplate* s = child->gameObject().getComponent<SlotTemplate>()) cells.push_back(s);
    return cells;
}

engine::SpriteRef iconOf(const std::string& name) {
    MyLoad::Sprite image = MyLoad::GetIcon(name, true);
    return image ? engine::Sprite::fromImage(name, image) : nullptr;
}
} // namespace

DonatorWindow* DonatorWindow::Instance() {
    return g_window.get();
}

void DonatorWindow::Awake() {
    g_window = this;
}

void DonatorWindow::OnDestroy() {
    // Checked because another window may have registered since; its entry must survive this one's
    // end.
    if (g_window.get() == this) g_window = nullptr;
}

void DonatorWindow::Show(ActivatorStateDonator* donator) {
    m_donator = donator;
    if (!donator) return;
    const std::vector<SlotTemplate*> asked = cellsOf(parentList.get());
    // The loop runs over cells, not items: with 4 cells and 2 items the last two are hidden, and
    // items beyond the last cell are not shown.
    for (std::size_t i = 0; i < asked.size(); ++i) {
        SlotTemplate* cell = asked[i];
        if (i >= donator->donates.size()) {
            cell->gameObject().setActive(false);
            continue;
        }
        const Reward& item = donator->donates[i];
        cell->gameObject().setActive(true);
        cell->SetSprite(iconOf(item.itemName));
        cell->SetIsEqiped(false);
        // Counted when the window is shown; the text does not follow later changes of the bag.
        const int held = ActivatorStateDonator::HeldCount(item.itemName);
        cell->SetCount(true);
        if (engine::Text* t = cell->textCount.get()) {
            t->setText(CountText(held, item.count));
            // Holding 3 of 5 shows "3/5" in kShort, while 5 of 5 already counts as enough.
            t->setColour(held < item.count ? kShort : kEnough);
        }
    }
    const std::vector<SlotTemplate*> paid = cellsOf(parentListReward.get());
    for (std::size_t i = 0; i < paid.size(); ++i) {
        SlotTemplate* cell = paid[i];
        if (i >= donator->rewards.size()) {
            cell->gameObject().setActive(false);
            continue;
        }
        const Reward& r = donator->rewards[i];
        cell->gameObject().setActive(true);
        cell->SetIsEqiped(false);
        cell->SetCount(r.count);
        if (r.type == RewardType::gold) {
            MyLoad::Sprite coin = MyLoad::GetIcon(Currency::GOLD);
            cell->SetSprite(coin ? engine::Sprite::fromImage("GOLD", coin) : nullptr);
        } else {
            cell->SetSprite(iconOf(r.itemName));
        }
    }
    // Comes last, so the panel appears with its cells filled.
    if (engine::GameObject* p = panel.get()) p->setActive(true);
}

void DonatorWindow::Hide() {
    if (engine::GameObject* p = panel.get()) p->setActive(false);
}

bool DonatorWindow::shown() const {
    const engine::GameObject* p = panel.get();
    return p && p->activeInHierarchy();
}

void DonatorWindow::OnButtonConfirm() {
    ActivatorStateDonator* donator = m_donator.get();
    // A refused donation leaves the window open with the same point, so the player can still skip.
    if (donator && donator->OnDonateComplete()) Hide();
}

void DonatorWindow::OnButtonSkip() {
    if (ActivatorStateDonator* donator = m_donator.get()) donator->OnDonateSkipped();
    Hide();
}

} // namespace Verdane::Incendent
