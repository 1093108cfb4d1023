#pragma once

#include "core/MySound.h"
#include "engine/objects/Component.h"
#include "engine/objects/Object.h"

/// The scene's menu and reward sounds. The static operations reach the scene's set themselves
/// and do nothing in a scene without one.
class MenuSound : public engine::Component {
public:
    engine::Ref<MySound> sndTakeScreenshot, sndBagClose, sndBagOpen, sndBuildMode, sndCraftOpen,
        sndDinoShopOpen, sndNoteOpen, sndShopOpen, Background, Crackling, FanfaraStart, FanfaraEnd, Prize;

    static MenuSound* instance();

    void BackgroundPlay();
    void BackgroundStop();
    void CracklingPlay();
    void FanfaraStartPlay();
    void FanfaraEndPlay();
    void PrizePlay();

    static void TakeScreenshot();
    static void BagClose();
    static void InventoryOpen();
    static void BuildMode();
    static void CraftOpen();
    static void PetShopOpen();
    static void MapOpen();
    static void QuestsOpen();
    static void ShopOpen();
};
