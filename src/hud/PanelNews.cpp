/*
 * Merges the shipped news with the stored read flags, lists the result and shows the selected item
 * in two alternating panels. Initialize has to run before the window is enabled, because buildList
 * uses the items and row height it gathers. A click goes from the row's Select to MarkRead and
 * then SelectSlot, which swaps the panels and refreshes the HUD mark; Hide stores the flags and
 * closes. The window pauses the game, so its tweens run unscaled.
 */
#include "hud/PanelNews.h"

#include "hud/PanelNewsInfo.h"
#include "hud/PanelNewsTemplate.h"
#include "hud/PanelOption.h"

#include "base/MApplication.h"
#include "services/MyOpenURL.h"

#include "engine/app/Engine.h"
#include "engine/objects/GameObject.h"
#include "engine/objects/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"

using Assets::Scripts::Parse::NewsCollection::CurrentUserNews;
using Assets::Scripts::Parse::NewsCollection::NewsCollection;

namespace {

engine::RectTransform* rectOf(engine::Component* c) {
    return c ? c->gameObject().getComponent<engine::RectTransform>() : nullptr;
}

} // namespace

PanelNewsInfo* PanelNews::panel(int i) const {
    return i == 0 ? NewsInfo.get() : i == 1 ? NewsInfoSecond.get() : nullptr;
}

void PanelNews::Initialize() {
    // Clearing the flag makes the next call act even when the value is already false, so a newly
    // given mark object is switched off too. The unread state reaches it at the next
    // UpdateNotLoockedIndicator.
    _indicatorBound = false;
    setNotLooked(false);
    UpdateNews();
    if (engine::GameObject* t = PanelTemplateRectTransform.get())
        if (auto* r = t->getComponent<engine::RectTransform>()) TemplateHight = r->sizeDelta().y;
    _currentPanel = _toMovePanel = -1;
}

void PanelNews::UpdateNews() {
    const NewsCollection& table = NewsCollection::Shipped();
    const CurrentUserNews stored = CurrentUserNews::Load();
    ShelfLife = table.Shelf_life;
    _currentNews.clear();
    // Without a clock (no network time) the base date makes nothing too old.
    const engine::DateTime at = now ? now() : engine::DateTime::fromParts(1900, 1, 1);
    for (const News& item : table.GetNews()) {
        News shown = item;
        // Age is checked first: past the shelf life, in seconds, an item counts as read whatever
        // the record says. With a life of 1000, an item 1001 seconds old is read, while one of
        // 1000 still follows its record, or is new if its name is not stored.
        if (at.secondsSince(item.NewsDate) > double(ShelfLife)) {
            shown.IsNew = false;
        } else {
            shown.IsNew = true;
            for (const News& s : stored.GetNews())
                if (s.Name == item.Name) {
                    shown.IsNew = s.IsNew;
                    break;
                }
        }
        _currentNews.push_back(std::move(shown));
    }
}

void PanelNews::UpdateNotLoockedIndicator() {
    bool any = false;
    for (const News& n : _currentNews) any = any || n.IsNew;
    setNotLooked(any);
}

void PanelNews::setNotLooked(bool value) {
    // An unchanged value leaves a running pulse alone instead of restarting it.
    if (_indicatorBound && value == _notLookedNews) return;
    _indicatorBound = true;
    _notLookedNews = value;
    engine::GameObject* mark = NewsIndicator.get();
    if (!mark) return;
    auto& tweens = engine::Tweens::of(engine());
    tweens.kill(mark);
    mark->setActive(value);
    if (!value) return;
    mark->transform().setLocalScale(glm::vec3(1));
    auto pulse = tweens.scale(mark->transform(), glm::vec3(0.8f, 0.8f, 1.f), 0.35f);
    pulse->setEase(engine::Ease::InOutExpo).setLoops(-1, engine::LoopType::Yoyo).setUnscaled();
}

void PanelNews::Show() {
    gameObject().setActive(true);
    if (engine::GameObject* grow = TransformToScale.get()) {
        auto& tweens = engine::Tweens::of(engine());
        // Stops a shrink begun by Hide, whose completion would otherwise switch the reopened
        // window off.
        tweens.kill(grow);
        grow->transform().setLocalScale(glm::vec3(0.25f));
        tweens.scale(grow->transform(), glm::vec3(1), 1.f)->setEase(engine::Ease::OutExpo).setUnscaled();
    }
    MApplication::pause(true);
}

void PanelNews::Hide() {
    MApplication::pause(false);
    // The read flags change only while the window is open: closing it keeps them.
    SaveNews();
    engine::Ref<PanelNews> self(this);
    auto close = [self] {
        PanelNews* p = self.get();
        if (!p) return;
        p->gameObject().setActive(false);
        if (engine::GameObject* grow = p->TransformToScale.get()) grow->transform().setLocalScale(glm::vec3(1));
        if (engine::GameObject* canvas = p->canvasRoot.get()) CanvasSwitcher::SwitchOffCanvas(*canvas);
    };
    engine::GameObject* grow = TransformToScale.get();
    if (!grow) return close();
    auto& tweens = engine::Tweens::of(engine());
    tweens.kill(grow);
    tweens.scale(grow->transform(), glm::vec3(0), 0.4f)->setEase(engine::Ease::OutSine).setUnscaled().onComplete(close);
}

void PanelNews::OnEnable() {
    buildList();
}

void PanelNews::OnDisable() {
    _isInit = false;
}

void PanelNews::buildList() {
    // OnDisable clears the flag, so each opening refills the rows once; row objects made earlier
    // are reused.
    if (_isInit) return;
    engine::GameObject* templ = PanelTemplateRectTransform.get();
    engine::RectTransform* content = PanelContentRectTransform.get();
    if (!templ || !content) return;
    _isInit = true;
    // Room for the rows stacked downwards: with a row height of 100 and 5 items the content is 500
    // high and row 2 sits at -200.
    content->setSizeDelta({content->sizeDelta().x, TemplateHight * float(_currentNews.size())});
    for (std::size_t i = 0; i < _currentNews.size(); ++i) {
        if (i >= rows.size() || !rows[i].get()) {
            engine::GameObject* copy = engine::UiLayout::instantiate(*templ, &content->gameObject().transform());
            if (!copy) return;
            copy->setName("Item_" + std::to_string(i));
            copy->transform().setLocalScale(glm::vec3(1));
            if (i >= rows.size()) rows.resize(i + 1);
            rows[i] = copy->getComponent<PanelNewsTemplate>();
        }
        PanelNewsTemplate* row = rows[i].get();
        if (!row) continue;
        row->gameObject().setActive(true);
        if (auto* r = row->gameObject().getComponent<engine::RectTransform>())
            r->setAnchoredPosition({r->anchoredPosition().x, -TemplateHight * float(i)});
        row->panelNews = this;
        row->SetNews(int(i), _currentNews[i]);
        row->SetSelected(int(i) == _selectSlot, false);
    }
    // On a later opening the selected item is written again into the current panel; before the
    // first selection there is nothing to write.
    if (_selectSlot >= 0 && std::size_t(_selectSlot) < _currentNews.size())
        if (PanelNewsInfo* info = panel(_currentPanel)) info->UpdateInfo(_currentNews[std::size_t(_selectSlot)]);
}

void PanelNews::Update() {
    if (_isShown || rows.empty()) return;
    // Only the first opening in a run picks the first item by itself (and so marks it read).
    if (PanelNewsTemplate* first = rows[0].get()) first->Select();
    // Set after Select, so that the first selection still finds it false and places its panel
    // without a slide.
    _isShown = true;
}

// A row's Select calls this before SelectSlot, so the unread check at the end of SelectSlot
// already counts the item as read.
void PanelNews::MarkRead(int id) {
    if (id >= 0 && std::size_t(id) < _currentNews.size()) _currentNews[std::size_t(id)].IsNew = false;
}

void PanelNews::SelectSlot(int id) {
    if (id == _selectSlot || id < 0 || std::size_t(id) >= _currentNews.size()) return;
    if (_selectSlot >= 0 && std::size_t(_selectSlot) < rows.size())
        if (PanelNewsTemplate* previous = rows[std::size_t(_selectSlot)].get()) previous->SetSelected(false, _isShown);
    _selectSlot = id;
    // The panels take turns, and the outgoing one must be noted before the index changes. The
    // first selection goes from -1 to panel 1 with 0 as the other; the next shows 0 and moves 1
    // out, and then the two swap again.
    _toMovePanel = _currentPanel == -1 ? 0 : _currentPanel;
    _currentPanel = _currentPanel == 1 ? 0 : 1;
    const News& item = _currentNews[std::size_t(id)];
    if (PanelNewsInfo* info = panel(_currentPanel)) info->UpdateInfo(item);
    _link = item.Link;
    if (std::size_t(id) < rows.size())
        if (PanelNewsTemplate* row = rows[std::size_t(id)].get()) row->SetSelected(true, _isShown);
    animateInfo();
    UpdateNotLoockedIndicator();
}

void PanelNews::animateInfo() {
    PanelNewsInfo* current = panel(_currentPanel);
    PanelNewsInfo* other = panel(_toMovePanel);
    if (!current) return;
    current->gameObject().setActive(true);
    engine::RectTransform* cr = rectOf(current);
    engine::RectTransform* orr = other && other != current ? rectOf(other) : nullptr;
    // The first selection, or a missing rectangle, skips the slide: the current panel goes
    // straight to y 0 and InfoAnimationComplete is left as it was.
    if (!_isShown || !cr || !orr) {
        if (orr) other->gameObject().setActive(false);
        if (cr) cr->setAnchoredPosition({cr->anchoredPosition().x, 0});
        return;
    }
    // While this is false a row's Select does nothing, so a click cannot start a second slide
    // before this one has ended.
    InfoAnimationComplete = false;
    other->gameObject().setActive(true);
    const float h = cr->sizeDelta().y;
    auto& tweens = engine::Tweens::of(engine());
    engine::Ref<engine::RectTransform> c(cr), o(orr);
    engine::Ref<PanelNews> self(this);
    const float cx = cr->anchoredPosition().x, ox = orr->anchoredPosition().x;
    cr->setAnchoredPosition({cx, h});
    orr->setAnchoredPosition({ox, 0});
    // The getter and setter lambdas share this value, so the tween starts at 0 and both panels
    // move by the same fraction: with h 600 and p 0.5 the new one is at 300 and the old one at
    // -300.
    auto progress = std::make_shared<float>(0.f);
    auto place = [c, o, h, cx, ox, progress](const float& p) {
        *progress = p;
        if (engine::RectTransform* r = c.get()) r->setAnchoredPosition({cx, h * (1 - p)});
        if (engine::RectTransform* r = o.get()) r->setAnchoredPosition({ox, -h * p});
    };
    auto slide = tweens.value([progress] { return *progress; }, place, 1.f, 1.f);
    slide->setEase(engine::Ease::InOutExpo).setUnscaled().setTarget(&gameObject());
    slide->onComplete([o, c, ox, self] {
        if (engine::RectTransform* r = o.get()) {
            r->gameObject().setActive(false);
            r->setAnchoredPosition({ox, 0});
        }
        if (PanelNews* p = self.get()) p->InfoAnimationComplete = true;
    });
}

void PanelNews::SaveNews() {
    CurrentUserNews record;
    // The record takes the whole current list, so an item that has left the shipped table is no
    // longer in it.
    record.CurrentNews = _currentNews;
    CurrentUserNews::Save(record);
}

void PanelNews::OnButtonClick() {
    if (!_link.empty()) MyOpenURL::Current().OpenURL(_link);
}
void PanelNews::OpenVK() {
    MyOpenURL::Current().OpenUrlVKontakte();
}
void PanelNews::OpenFB() {
    MyOpenURL::Current().OpenUrlFacebook();
}
void PanelNews::OpenHelp() {
    MyOpenURL::Current().OpenUrlHelp();
}

void NewsPanelLink::Init(engine::GameObject* indicator) {
    if (PanelNews* p = m_panel.get()) {
        // The mark has to be in place before Initialize, which switches it off.
        p->NewsIndicator = indicator;
        p->Initialize();
    }
}

void NewsPanelLink::UpdateIndicator() {
    if (PanelNews* p = m_panel.get()) p->UpdateNotLoockedIndicator();
}

void NewsPanelLink::SaveNews() {
    if (PanelNews* p = m_panel.get()) p->SaveNews();
}
