#pragma once

#include "economy/EggGacha.h"

#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace engine {
class GameObject;
class Slider;
class Text;
} // namespace engine

/// The crack's result under the egg: one box per drawn good ("Rows/Row0".., each an Icon and a
/// Count), money first, then items, each coming in a moment after the one before, in real time
/// (the gacha pauses the game). It only shows the draw: the reward window that follows pays it.
class PanelRouletteTake : public engine::Component {
public:
    static constexpr float kRowDelay = 0.25f;
    engine::Ref<engine::GameObject> Panel, Rows;
    void Show(const RouletteAwards& bag);
    void Hide();
    void Update() override;
    /// The boxes shown so far.
    int Revealed() const { return m_revealed; }

private:
    std::vector<std::pair<std::string, int>> m_goods; ///< picture, amount
    float m_elapsed = 0;
    int m_revealed = 0;
};

/// One egg page of the gacha window: the prices, the crack buttons, the egg, the prize list,
/// and the milestone bar with its markers ("Item_0".. under Markers) and their panel.
class PanelRouletteEgg : public engine::Component {
public:
    Currency currency = Currency::GOLD;
    engine::Ref<engine::Text> Cost1, Cost10, Count, Egg;
    /// btns: hidden while an egg cracks.
    engine::Ref<engine::GameObject> Buttons, Markers, Info, DayInfo;
    engine::Ref<PanelRouletteTake> panelTake;
    engine::Ref<engine::Slider> Bar;

    void OnEnable() override;
    void Update() override;

    void BtnCrash1Egg() { crack(EggGacha::COUNT_1); }
    void BtnCrash10Egg() { crack(EggGacha::COUNT_2); }
    void BtnOpenShop();
    void ShowEggInfo();
    void HideEggInfo();
    /// Opens the panel of the milestone at the marker's index.
    void ShowAwardInfo(int index);
    void BtnTakeClick();
    void HideAwardInfo();

    /// The page's gacha; none before the page was first shown or without an entry.
    EggGacha* gacha() { return m_gacha.get(); }

private:
    void init();
    void crack(int eggs);
    void updateData();
    void drawMarker(int index);
    std::unique_ptr<EggGacha> m_gacha;
    int m_shownMilestone = -1;
    bool m_wasCracking = false;
};

/// The gacha window: one egg page per currency ("Page0".. under Pages), the arrows between them,
/// and the close button. Opening it pauses the game; closing it resumes and drops the table.
class PanelRoulette : public engine::Component {
public:
    engine::Ref<engine::GameObject> Panel, Pages, Left, Right;

    static PanelRoulette* Instance();
    void Awake() override;
    void OnDestroy() override;
    /// Counts real time for every page's crack, shown or not, so a crack is always revealed.
    void Update() override;

    /// Opens the window at the page.
    void Show(int page);
    /// Opens the window at the current page.
    void Show();
    void Hide();
    void BtnClickLeft();
    void BtnClickRight();
    int selectItem = 0;
    bool IsShown() const;

private:
    int pageCount() const;
    void updateBtn();
    void updateSlots();
    bool m_paused = false;
};

void RegisterGachaWindows();
