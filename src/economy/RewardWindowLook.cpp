/*
 * Gives the reward window its moving parts: a pop-up that describes a good, rays that turn behind
 * a box, and the entrance of the table and claim button. The pop-up and the rays work through
 * optional references and skip those not set. The rays start and stop with their component's
 * enabling, while the entrance is driven by Play and Stop and runs as two sequences, the second
 * built when the table has landed. The sequences and the ray tweens run unscaled.
 */
#include "economy/RewardWindowLook.h"

#include "core/MenuSound.h"
#include "core/ParseObjects.h"
#include "base/CreatureNames.h"
#include "base/ShopGoods.h"
#include "economy/WindowParts.h"
#include "items/Balance.h"
#include "base/ItemCollection.h"
#include "base/ItemTemplate.h"

#include "engine/app/Engine.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace {

engine::Tweens* tweens() {
    engine::Engine* e = engine::Engine::current();
    return e ? &engine::Tweens::of(*e) : nullptr;
}

void setAlpha(engine::GameObject* o, float alpha) {
    if (!o) return;
    if (auto* g = o->getComponent<engine::Graphic>()) {
        glm::vec4 c = g->colour();
        c.a = alpha;
        g->setColour(c);
    }
}

} // namespace

std::optional<RewardItemInfoData> RewardItemInfo::Resolve(const std::string& name) {
    if (const auto table = ParseObjects::instance().items())
        if (const ItemTemplate* item = table->GetTemplate(name))
            return RewardItemInfoData{item->GetNameLocalization(), item->GetInfoLocalization()};
    if (CreatureNames::Is(name)) return RewardItemInfoData{CreatureNames::Localized(name), {}};
    for (const auto& e : xmlEnumNames(Currency{}))
        if (e.name == name)
            return RewardItemInfoData{Balance::GetNameLocalization(e.value),
                                      Balance::GetDescriptionLocalization(e.value)};
    engine::Log::error("{} is not Item, NPC, Currency", name);
    return std::nullopt;
}

void RewardItemInfo::Show(const std::string& name, int count) {
    const auto data = Resolve(name);
    if (!data) return;
    if (Count) Count->setText(std::to_string(count));
    if (Name) Name->setText(data->name);
    if (Description) Description->setText(data->description);
    if (engine::GameObject* p = Panel.get()) p->setActive(true);
}

void RewardItemInfo::Hide() {
    if (engine::GameObject* p = Panel.get()) p->setActive(false);
}

// RayMain and RayFront share one colour, RayBack and RayAditional the other. The alphas 0.6 and
// 0.75 equal those OnEnable gives RayMain and RayBack, so both methods agree on the resting look.
void RetroRaysReward::SetRewardType(bool bonus) {
    // The bonus look: warm rays instead of the pale ones.
    const glm::vec4 main = bonus ? glm::vec4{1.0f, 0.78f, 0.3f, 0.6f} : glm::vec4{1, 1, 1, 0.6f};
    const glm::vec4 back = bonus ? glm::vec4{1.0f, 0.6f, 0.2f, 0.75f} : glm::vec4{0.8f, 0.9f, 1, 0.75f};
    for (auto* ray : {RayMain.get(), RayFront.get()})
        if (ray)
            if (auto* g = ray->getComponent<engine::Graphic>()) g->setColour(main);
    for (auto* ray : {RayBack.get(), RayAditional.get()})
        if (ray)
            if (auto* g = ray->getComponent<engine::Graphic>()) g->setColour(back);
}

void RetroRaysReward::OnEnable() {
    engine::Tweens* t = tweens();
    if (!t) return;
    if (engine::GameObject* main = RayMain.get()) {
        main->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        setAlpha(main, 0.6f);
        // Each Incremental loop goes on from where the last ended, so the turn has no jump. It
        // makes 36 degrees a second, against 24 the other way for RayFront.
        t->localRotate(main->transform(), {0, 0, 360}, 10)
            ->setEase(engine::Ease::Linear)
            .setLoops(-1, engine::LoopType::Incremental)
            .setUnscaled();
    }
    if (engine::GameObject* front = RayFront.get()) {
        front->transform().setLocalRotation(glm::quat(1, 0, 0, 0));
        t->localRotate(front->transform(), {0, 0, -360}, 15)
            ->setEase(engine::Ease::Linear)
            .setLoops(-1, engine::LoopType::Incremental)
            .setUnscaled();
    }
    if (engine::GameObject* back = RayBack.get()) {
        // The yoyo swings between the starting alpha and 0.5, so the start is fixed at 0.75 first.
        setAlpha(back, 0.75f);
        if (auto* g = back->getComponent<engine::Graphic>())
            t->fade(*g, 0.5f, 2)
                ->setEase(engine::Ease::InOutSine)
                .setLoops(-1, engine::LoopType::Yoyo)
                .setUnscaled();
        t->scale(back->transform(), 1.0f, 2)
            ->setEase(engine::Ease::InOutSine)
            .setLoops(-1, engine::LoopType::Yoyo)
            .setUnscaled();
    }
}

void RetroRaysReward::OnDisable() {
    engine::Tweens* t = tweens();
    for (auto* ray : {RayMain.get(), RayBack.get(), RayFront.get(), RayAditional.get()}) {
        if (!ray) continue;
        if (!t) continue;
        t->kill(ray);
        if (auto* g = ray->getComponent<engine::Graphic>()) t->kill(g);
    }
    if (engine::GameObject* extra = RayAditional.get()) extra->transform().setLocalScale(glm::vec3(1));
    if (engine::GameObject* back = RayBack.get()) {
        // RayBack's yoyo grows from its present scale to 1; resting it at 0.8 gives the next
        // showing a range of 0.8 to 1.
        back->transform().setLocalScale(glm::vec3(0.8f));
        setAlpha(back, 0.75f);
    }
}

// Kills both sequences where they are; the objects keep the position and scale reached so far.
// Play sets them up again from the remembered rest positions.
void RewardWindowTimeline::Stop() {
    if (m_timeline) m_timeline->kill();
    if (m_goods) m_goods->kill();
    m_timeline.reset();
    m_goods.reset();
}

void RewardWindowTimeline::Play(engine::GameObject& table, engine::GameObject& button, int shownBoxes) {
    Stop();
    engine::Tweens* t = tweens();
    auto* tableRect = table.getComponent<engine::RectTransform>();
    auto* buttonRect = button.getComponent<engine::RectTransform>();
    if (!t || !tableRect || !buttonRect) return;
    // Recorded on the first Play only: a later call may find the table halfway through a stopped
    // entrance, and taking that as the rest position would shift the window.
    if (!m_tableAt) m_tableAt = tableRect->anchoredPosition();
    if (!m_buttonAt) m_buttonAt = buttonRect->anchoredPosition();
    if (MenuSound* sounds = MenuSound::instance()) sounds->FanfaraStartPlay();

    // Every box and rays holder starts hidden at scale 0; the reveal grows them in turn.
    std::vector<engine::Transform*> boxes, rays;
    // Boxes from shownBoxes on stay at scale 0, since only the ones collected in boxes are grown.
    for (int k = 0;; ++k) {
        engine::GameObject* box = WindowParts::Child(&table, "Box" + std::to_string(k));
        if (!box) break;
        box->transform().setLocalScale(glm::vec3(0));
        if (engine::GameObject* holder = WindowParts::Child(box, "Rays")) {
            holder->transform().setLocalScale(glm::vec3(0));
            rays.push_back(&holder->transform());
        }
        if (k < shownBoxes) boxes.push_back(&box->transform());
    }
    tableRect->setAnchoredPosition(*m_tableAt + glm::vec2{0, kTableDrop});
    buttonRect->setAnchoredPosition(*m_buttonAt - glm::vec2{0, kButtonRise});

    engine::Ref<engine::GameObject> tableRef(&table), buttonRef(&button);
    const glm::vec2 tableTo = *m_tableAt, buttonTo = *m_buttonAt;
    m_timeline = t->sequence();
    m_timeline->setUnscaled();
    m_timeline->insert(
        0, t->anchorMove(*tableRect, tableTo, 1)->setEase(engine::Ease::OutBounce).shared_from_this());
    m_timeline->insert(
        APPEAR_DELAY,
        t->anchorMove(*buttonRect, buttonTo, 1)->setEase(engine::Ease::OutBounce).shared_from_this());
    // Fires as the table lands at 1 s, while the button, started at 0.5 s, still has half a second
    // to go. The raw Transform pointers and this are held until then, so call Stop before the
    // window's objects or the timeline go away.
    m_timeline->insertCallback(1, [this, t, boxes, rays] {
        m_goods = t->sequence();
        m_goods->setUnscaled();
        // Each append starts where the previous one ends, so ray holder k begins at k x 0.7 s,
        // together with box k when every box has a holder. Appending after the boxes were inserted
        // would start the rays only when the last box is done.
        for (engine::Transform* holder : rays)
            m_goods->append(
                t->scale(*holder, 1.0f, SCALE_TIME)->setEase(engine::Ease::OutBounce).shared_from_this());
        for (std::size_t k = 0; k < boxes.size(); ++k) {
            // Box 2 starts 1.4 s into this sequence, which is 2.4 s after Play.
            m_goods->insert(
                float(k) * SCALE_TIME,
                t->scale(*boxes[k], 1.0f, SCALE_TIME)->setEase(engine::Ease::OutBounce).shared_from_this());
            m_goods->insertCallback(float(k) * SCALE_TIME, [] {
                if (MenuSound* sounds = MenuSound::instance()) sounds->PrizePlay();
            });
        }
    });
}
