/*
 * Plays menu and reward sounds through references that may be empty, in which case nothing is
 * heard. Member calls use the object they are called on, while the static ones go through
 * playOnScene, which finds the scene's MenuSound and picks one of its fields.
 */
#include "core/MenuSound.h"

#include "engine/app/Engine.h"

namespace {

void play(const engine::Ref<MySound>& s) {
    if (MySound* sound = s.get()) sound->play(0);
}

// The field is passed as a pointer to member, so it is read only after an instance has been found.
template <class Field> void playOnScene(Field field) {
    if (MenuSound* m = MenuSound::instance()) play(m->*field);
}

} // namespace

MenuSound* MenuSound::instance() {
    static engine::Ref<MenuSound> kept;
    // The search runs only while the kept reference gives no object. A failed search is not
    // remembered, so a MenuSound that appears later is still found.
    if (MenuSound* m = kept.get()) return m;
    engine::Engine* e = engine::Engine::current();
    kept = e ? e->findObjectOfType<MenuSound>() : nullptr;
    return kept.get();
}

void MenuSound::BackgroundPlay() {
    play(Background);
}
void MenuSound::BackgroundStop() {
    if (MySound* s = Background.get()) s->stop();
}
void MenuSound::CracklingPlay() {
    play(Crackling);
}
void MenuSound::FanfaraStartPlay() {
    play(FanfaraStart);
}
void MenuSound::FanfaraEndPlay() {
    play(FanfaraEnd);
}
void MenuSound::PrizePlay() {
    if (MySound* s = Prize.get()) s->playRandom(0);
}

void MenuSound::TakeScreenshot() {
    playOnScene(&MenuSound::sndTakeScreenshot);
}
void MenuSound::BagClose() {
    playOnScene(&MenuSound::sndBagClose);
}
void MenuSound::InventoryOpen() {
    playOnScene(&MenuSound::sndBagOpen);
}
void MenuSound::BuildMode() {
    playOnScene(&MenuSound::sndBuildMode);
}
void MenuSound::CraftOpen() {
    playOnScene(&MenuSound::sndCraftOpen);
}
void MenuSound::PetShopOpen() {
    playOnScene(&MenuSound::sndDinoShopOpen);
}
void MenuSound::MapOpen() {
    playOnScene(&MenuSound::sndNoteOpen);
}
// Quests and the map share one sound, so changing sndNoteOpen affects both.
void MenuSound::QuestsOpen() {
    playOnScene(&MenuSound::sndNoteOpen);
}
void MenuSound::ShopOpen() {
    playOnScene(&MenuSound::sndShopOpen);
}
