/*
 * Turns plain calls into messages on the shared Events bus: each raiser packs its arguments into
 * one message struct and passes it to Raise. The messages built here are temporaries, so a handler
 * that needs the data later must copy it. Text is copied into the message, while pointers still
 * refer to the caller's objects. The raisers keep no state and check no arguments, so values reach
 * the handlers as given.
 */
#include "core/WorldEvents.h"

#include "core/Events.h"
#include "core/Localization.h"
#include "core/SystemEvents.h"

// Serves messages that have no raiser of their own, such as EventNewQuest or EventItemUnlocked.
// The reference is passed on as it is, so the derived message is not sliced to GameEvent here.
void WorldEvents::RiseEvent(const GameEvent& evnt) {
    Events::instance().Raise(evnt);
}

// The key is resolved at the time of the call, so handlers receive finished text. What goes out is
// an EventBigSystemMsg; a handler for EventVideoNotLoad is not reached from here.
void WorldEvents::VideoNotLoad() {
    BigSystemMsg(Localization::GetText("#VideoNotLoading"));
}
void WorldEvents::SaveToDiskError() {
    BigSystemMsg(Localization::GetText("#EventSaveToDiskError"));
}
void WorldEvents::LoadfromCloudError() {
    BigSystemMsg(Localization::GetText("#LoadingErrorCloudService"));
}

void WorldEvents::AttackObject(const std::string& name, float curValue, float maxValue,
                               AttackObjectType objectType) {
    Events::instance().Raise(::EventAttackObject{name, curValue, maxValue, objectType});
}
void WorldEvents::BigSystemMsg(const std::string& msg) {
    Events::instance().Raise(::EventBigSystemMsg{msg});
}
// Carries the id instead of a pointer, so the message does not depend on the building object still
// existing.
void WorldEvents::BuildingDespawn(int id) {
    Events::instance().Raise(::EventBuildingDespawn{id});
}
void WorldEvents::BuildingSpawn(Verdane::Building::BuildingTemplate* building) {
    Events::instance().Raise(::EventBuildingSpawn{building});
}
void WorldEvents::BuyItem(const std::string& name) {
    Events::instance().Raise(::EventBuyItem{name});
}
void WorldEvents::BuyItemEnd() {
    Events::instance().Raise(::EventBuyItemEnd{});
}
void WorldEvents::BuyProduct(StoreProduct* prod) {
    Events::instance().Raise(::EventBuyProduct{prod});
}
void WorldEvents::SetCameraSesitivity(int sesitivity) {
    Events::instance().Raise(::EventCameraSesitivity{sesitivity});
}
void WorldEvents::DropItem(DropBox* box) {
    Events::instance().Raise(::EventDropItem{box});
}
void WorldEvents::DropItemDestroy(int id) {
    Events::instance().Raise(::EventDropItemDestroy{id});
}
void WorldEvents::ItemDelete(PlayerItemsTemplate* item) {
    Events::instance().Raise(::EventItemDelete{item});
}
void WorldEvents::ItemEqip(PlayerItemsTemplate* item) {
    Events::instance().Raise(::EventItemEqip{item});
}
void WorldEvents::ItemEqipNoAnimation(PlayerItemsTemplate* item) {
    Events::instance().Raise(::EventItemEqipNoAniamtion{item});
}
// The caller works out delta as new minus old: a stack going from 5 to 3 passes -2, and a new
// stack of 5 passes 5.
void WorldEvents::ItemUpdateCount(PlayerItemsTemplate* item, int delta) {
    Events::instance().Raise(::EventItemUpdateCount{item, delta});
}
void WorldEvents::ItemUpdateDurability(PlayerItemsTemplate* item) {
    Events::instance().Raise(::EventItemUpdateDurability{item});
}
void WorldEvents::LootClose() {
    Events::instance().Raise(::EventLootClose{});
}
void WorldEvents::LootOpenBox(DropBox* box) {
    Events::instance().Raise(::EventLootOpenBox{box});
}
void WorldEvents::MenuClosed() {
    Events::instance().Raise(::EventMenuClose{});
}
void WorldEvents::NewSkill(SkillsEnum skill) {
    Events::instance().Raise(::EventNewSkill{skill});
}
void WorldEvents::OpenCraftPlace(const std::string& type) {
    Events::instance().Raise(::EventOpenCraftPlace{type});
}
void WorldEvents::PetAttacked(UniqueObject* u_obj) {
    Events::instance().Raise(::EventPetAttacked{u_obj});
}
void WorldEvents::PlayerAttacked(UniqueObject* u_obj) {
    Events::instance().Raise(::EventPlayerAttacked{u_obj});
}
void WorldEvents::PlayerChestOpen(int id, PlayerChest* chest) {
    Events::instance().Raise(::EventPlayerChestOpen{id, chest});
}
void WorldEvents::PlayerDie(PlayerDeathReason reason) {
    Events::instance().Raise(::EventPlayerDie{reason});
}
// Handlers get the caller's own list through a non-const pointer, so a change they make to it is
// seen by the caller after the raise.
void WorldEvents::PlayerDropItem(std::vector<SavePlayerItems>* items, DropBoxDropType dropType) {
    Events::instance().Raise(::EventPlayerDropItem{items, dropType});
}
// The flag is the opposite of being in a menu: entering one passes false.
void WorldEvents::PlayerRotate(bool isRotating) {
    Events::instance().Raise(::EventPlayerRotate{isRotating});
}
void WorldEvents::PlayerTP() {
    Events::instance().Raise(::EventPlayerTeleport{});
}
void WorldEvents::RewardGold(Currency currency, int count) {
    Events::instance().Raise(::EventRewardGold{currency, count});
}
void WorldEvents::RewardGoldEnd() {
    Events::instance().Raise(::EventRewardGoldEnd{});
}
void WorldEvents::SaveBedPosition() {
    Events::instance().Raise(::EventSaveBedPosition{});
}
void WorldEvents::ShowRateUs() {
    Events::instance().Raise(::EventShowRateUs{});
}
void WorldEvents::ShowShare() {
    Events::instance().Raise(::EventShowShare{});
}
// Shares its name with the message struct. Without the leading :: the name would find this
// function instead of the type, and the same holds for the quest and offer raisers below.
void WorldEvents::EventStartLoading() {
    Events::instance().Raise(::EventStartLoading{});
}
void WorldEvents::SystemMsg(const std::string& msg, const std::string& iconName) {
    Events::instance().Raise(::EventSystemMsg{msg, iconName});
}
void WorldEvents::TameNewPet() {
    Events::instance().Raise(::EventTameNewPet{});
}
void WorldEvents::TamePetDie(NPCTemplate* Template) {
    Events::instance().Raise(::EventTamePetDie{Template});
}
void WorldEvents::TamePetResurrect(NPCTemplate* Template) {
    Events::instance().Raise(::EventTamePetResurrect{Template});
}
void WorldEvents::TamePetUpdateHP() {
    Events::instance().Raise(::EventTamePetUpdateHP{});
}
void WorldEvents::TargetFind() {
    Events::instance().Raise(::EventTargetFind{});
}
void WorldEvents::TargetLost() {
    Events::instance().Raise(::EventTargetLost{});
}
void WorldEvents::TutorialNextStep() {
    Events::instance().Raise(::EventTutorialNextStep{});
}
void WorldEvents::UIIsLoaded() {
    Events::instance().Raise(::EventUILoaded{});
}
void WorldEvents::UpdateAimCircle() {
    Events::instance().Raise(::EventUpdateAimCircle{});
}
// Here delta is old minus new, the opposite sign to ItemUpdateCount: spending 30 out of 100 passes
// 30, and gaining 30 passes -30.
void WorldEvents::UpdateBalance(Currency currency, int delta) {
    Events::instance().Raise(::EventUpdateBalance{currency, delta});
}
void WorldEvents::UpdateEnergy() {
    Events::instance().Raise(::EventUpdateEnergy{});
}
void WorldEvents::UpdateFood() {
    Events::instance().Raise(::EventUpdateFood{});
}
// The message has no value in it, so a handler has to read the HP itself. Store the new HP before
// calling, or handlers will show the old one; the food and oxygen raisers need the same order.
void WorldEvents::UpdateHP() {
    Events::instance().Raise(::EventUpdateHP{});
}
void WorldEvents::UpdateOxygen() {
    Events::instance().Raise(::EventUpdateOxygen{});
}
void WorldEvents::UpdateSpeedBtn() {
    Events::instance().Raise(::EventUpdateSpeedBtn{});
}
void WorldEvents::UseSkill(SkillsEnum skill) {
    Events::instance().Raise(::EventUseSkill{skill});
}
// Passes the cell's live list, not a copy. With isLoad false the call must come before the objects
// are removed, while the pointers in the list can still be followed.
void WorldEvents::UpdateWorldCell(std::vector<UniqueObject*>* listObj, UniqueObjectType type, bool isLoad) {
    Events::instance().Raise(::EventUpdateWorldCell{listObj, type, isLoad});
}
void WorldEvents::EventCompleteQuest() {
    Events::instance().Raise(::EventCompleteQuest{});
}
void WorldEvents::EventClaimQuest(Incendent* incident) {
    Events::instance().Raise(::EventClaimQuest{incident});
}
void WorldEvents::EventOfferBuy() {
    Events::instance().Raise(::EventOfferBuy{});
}

// Belongs to SystemEvents, not WorldEvents, but goes out on the same bus. A failed login is raised
// too, with authenticated false, so handlers must test the flag.
void SystemEvents::GPGSLogin(bool authenticated) {
    Events::instance().Raise(EventGPGSLogin{authenticated});
}
