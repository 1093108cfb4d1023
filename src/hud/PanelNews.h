#pragma once

#include "flow/SceneNews.h"
#include "services/News.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"
#include "engine/time/DateTime.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine
class PanelNewsInfo;
class PanelNewsTemplate;

/// The news window: the shipped news as a list, the selected item in one of two info panels
/// that slide over each other, a "new" mark on each unread item and a pulsing mark on the HUD's
/// news button while any is unread. Items older than the table's shelf life count as read.
class PanelNews : public engine::Component {
public:
    engine::Ref<engine::RectTransform> PanelContentRectTransform;
    engine::Ref<engine::GameObject> PanelTemplateRectTransform;
    engine::Ref<PanelNewsInfo> NewsInfo, NewsInfoSecond;
    engine::Ref<engine::GameObject> TransformToScale;
    /// The HUD news button's mark; given at run time.
    engine::Ref<engine::GameObject> NewsIndicator;
    /// The window's own canvas object, switched off (bringing the HUD back) when it closes.
    engine::Ref<engine::GameObject> canvasRoot;

    /// The clock the shelf life is measured on (the network clock in the game).
    static inline std::function<engine::DateTime()> now;

    int ShelfLife = 0;
    bool InfoAnimationComplete = true;

    void Initialize();
    void UpdateNews();
    void UpdateNotLoockedIndicator();
    void Show();
    void Hide();
    void SelectSlot(int id);
    void SaveNews();
    /// The window's link button: the selected item's link.
    void OnButtonClick();
    void OpenVK();
    void OpenFB();
    void OpenHelp();
    /// The row of item id was opened.
    void MarkRead(int id);

    const std::vector<News>& currentNews() const { return _currentNews; }
    int selected() const { return _selectSlot; }
    bool notLooked() const { return _notLookedNews; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void buildList();
    void setNotLooked(bool value);
    void animateInfo();
    PanelNewsInfo* panel(int i) const;

    float TemplateHight = 0;
    std::vector<engine::Ref<PanelNewsTemplate>> rows;
    bool _isInit = false;
    int _selectSlot = -1;
    bool _notLookedNews = false;
    bool _indicatorBound = false;
    std::vector<News> _currentNews;
    bool _isShown = false;
    int _currentPanel = -1, _toMovePanel = -1;
    std::string _link;
};

/// How the news interface root reaches the window.
class NewsPanelLink final : public NewsPanelApi {
public:
    explicit NewsPanelLink(PanelNews* panel) : m_panel(panel) {}
    void Init(engine::GameObject* indicator) override;
    void UpdateIndicator() override;
    void SaveNews() override;

private:
    engine::Ref<PanelNews> m_panel;
};
