/*
 * Links the controls of a debug screen to the game's live state, in both directions. Show fills
 * the dropdowns and has UpdateAll copy current values into the controls without firing their
 * handlers; the handlers then carry a control's new value back to the player, balance, weather,
 * pets and island objects. Dropdown selections are plain indexes, so the methods that fill a list
 * and those that read its index must agree on the order. Number fields are parsed by ReadInt or
 * ReadNumber, and text that fails to parse leaves the game unchanged. Update works just while the
 * memory test runs, adding textures up to a cap and dropping them once the toggle is off.
 */
#include "admin/PanelAdmin.h"

#include "admin/PanelQuestAdmin.h"

#include "core/BuildSettings.h"
#include "core/Events.h"
#include "core/ParseObjects.h"
#include "core/PlayerPrefsX.h"
#include "core/WorldEvents.h"
#include "creatures/AdminPets.h"
#include "environment/AdminWeather.h"
#include "world/AdminIsland.h"

#include "base/PlayerPets.h"
#include "environment/AtmosphereCreator.h"
#include "items/Balance.h"
#include "base/ItemCollection.h"
#include "items/ItemUnlockManager.h"
#include "player/MyPlayer.h"
#include "base/PlayerScene.h"
#include "services/Analytics.h"
#include "services/PushController.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/objects/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

#include <fmt/format.h>

#include <charconv>
#include <cmath>

namespace {

// This helper and the two below skip an unset control, so a layout may leave controls out. They
// write without notifying: a plain set would run the bound handler and send the value just read
// from the game back into it.
void setToggle(const engine::Ref<engine::Toggle>& t, bool on) {
    if (engine::Toggle* toggle = t.get()) toggle->setIsOnWithoutNotify(on);
}

void setSlider(const engine::Ref<engine::Slider>& s, float value) {
    if (engine::Slider* slider = s.get()) slider->setValueWithoutNotify(value);
}

void setInput(const engine::Ref<engine::InputField>& f, std::string text) {
    if (engine::InputField* field = f.get()) field->setTextWithoutNotify(std::move(text));
}

// Gives a slider position from a stat, for example 50 of 200 becomes 0.25. A maximum of 0 or less
// gives 0 instead of a division by zero.
float ratio(float value, float max) {
    return max > 0 ? value / max : 0;
}

} // namespace

void PanelAdmin::Awake() {
    // A panel of cheats has no place in a build for players.
    if (!BuildSettings::isDebug) {
        // The panel's own object goes away here, so nothing after this call may touch a member;
        // hence the immediate return.
        engine().destroyImmediate(&gameObject());
        return;
    }
    Hide(); // until the player's controls open it
}

// Each call adds at most one texture, so the memory load climbs gradually instead of in one jump.
// The end of the test is also noticed here, because the toggle's handler reacts to switching on
// alone.
void PanelAdmin::Update() {
    if (!m_memoryLoadRunning) return;
    const engine::Toggle* toggle = ToggleMemoryLoad.get();
    // A toggle that no longer exists counts as switched off, so the textures can't be left without
    // a control to release them.
    if (!toggle || !toggle->isOn()) {
        m_memoryLoadRunning = false;
        textureToLoad.clear();
        engine::Log::info("admin: memory-pressure test ended, its textures freed");
        return;
    }
    if (textureToLoad.size() >= memoryLoadCap) return;
    engine::Image image;
    image.width = MemoryLoadSide;
    image.height = MemoryLoadSide;
    // The cast comes first so that the product is computed as size_t. With a side of 1024 this is
    // 1024 * 1024 * 4 = 4,194,304 bytes, so the default cap of 64 textures amounts to 256 MiB of
    // pixels.
    image.rgba.assign(std::size_t(MemoryLoadSide) * MemoryLoadSide * 4, 0xff);
    textureToLoad.push_back(std::make_shared<engine::Texture>(std::move(image), "memory load"));
    // Reached just when a texture was added, so the warning appears once on filling up; later
    // calls return at the cap check above.
    if (textureToLoad.size() == memoryLoadCap)
        engine::Log::warning("admin: memory-pressure test holds its cap of {} textures", memoryLoadCap);
}

// ------------------------------------------------------------------------------------------------
// Showing

void PanelAdmin::Show() {
    if (!BuildSettings::isDebug) return;
    // The item and pet lists are built once. Their flags are set at the end of a successful fill,
    // so if the item table or a dropdown was not there yet, the next Show tries again. Positions
    // and weather are refilled at each Show.
    if (!FillItemDropDownIsinit) FillItemDropDown();
    if (!FillPetDropDownIsinit) FillPetDropDown();
    FillPositionDropDown();
    FillWeatherDropDown();
    if (engine::GameObject* back = Back.get()) back->setActive(true);
    gameObject().setActive(true);
    UpdateAll();
}

void PanelAdmin::Hide() {
    if (engine::GameObject* back = Back.get()) back->setActive(false);
    gameObject().setActive(false);
}

// Reads the game's state into the controls. It runs at Show, so a value that changes while the
// panel is open is not followed until the next call.
void PanelAdmin::UpdateAll() {
    MyPlayer& player = MyPlayer::instance();
    setToggle(ToggleSkillFireboll, player.skills.GetSkillActive(SkillsEnum::Fireboll));
    setToggle(ToggleSkillHeal, player.skills.GetSkillActive(SkillsEnum::Heal));
    setToggle(ToggleSkillSpeed, player.skills.GetSkillActive(SkillsEnum::Speed));
    setSlider(sliderHP,
              ratio(player.stats.GetStatValue(StatEnum::HP), player.stats.GetStatValue(StatEnum::MAX_HP)));
    setSlider(sliderFood, ratio(player.stats.GetStatValue(StatEnum::FOOD),
                                player.stats.GetStatValue(StatEnum::MAX_FOOD)));
    AdminPets& pets = AdminPets::Current();
    // Pet health is read just when the pets are initialised; otherwise the slider keeps its last
    // position. SliderEnergyOnValueChanged has the same condition.
    if (PlayerPets::Current().IsInit()) setSlider(sliderEnergy, ratio(pets.PetHP(), pets.PetMaxHP()));
    // The cast drops any fraction, so the field holds text that ReadInt accepts when the button is
    // pressed: 12.7 is shown as "12".
    setInput(goldInputField, std::to_string(static_cast<long long>(Balance::golds())));
    setInput(eggInputField, std::to_string(static_cast<long long>(Balance::crystalEgg())));
    setInput(bagSizeInputField, std::to_string(player.bag.size));
    AdminIsland& island = AdminIsland::Current();
    // An empty result means there is no state to show, and the toggle is then left as it is. The
    // inner value decides between on and off.
    if (auto on = island.ConsoleActive()) setToggle(ToggleUseConsole, *on);
    if (auto on = island.FpsActive()) setToggle(ToggleUseFPS, *on);
    setToggle(ToggleNoAds, Balance::noAds());
    setToggle(ToggleNoAdsAB, Balance::noAdsTestAB());
    setToggle(ToggleInfinityStat, MyPlayer::InfinityStat);
}

void PanelAdmin::FillItemDropDown() {
    engine::Dropdown* list = itemDropDown.get();
    auto table = ParseObjects::instance().items();
    if (!list || !table) return;
    std::vector<engine::Dropdown::Option> options;
    options.reserve(table->Items.size());
    // Every table row yields one option, even without an icon. Skipping a row would shift the
    // later indexes, and BtnAddItem would then hand out the wrong item.
    for (const ItemTemplate& item : table->Items) {
        engine::SpriteRef icon;
        if (auto image = item.GetIcon()) icon = engine::Sprite::fromImage(item.itemName, image);
        options.push_back(
            {fmt::format("[ID {}] {}", item.itemId, item.GetNameLocalization()), std::move(icon)});
    }
    list->clearOptions();
    list->addOptions(std::move(options));
    // Selecting the first entry silently means ItemDropDownOnValueChanged does not run, so the
    // count field is not prefilled until the user picks an item.
    list->setValueWithoutNotify(0);
    FillItemDropDownIsinit = true;
}

void PanelAdmin::FillPetDropDown() {
    engine::Dropdown* list = petDropDown.get();
    if (!list) return;
    std::vector<engine::Dropdown::Option> options;
    for (AdminPets::Creature& c : AdminPets::Current().TamableCreatures())
        options.push_back({std::move(c.label), std::move(c.icon)});
    list->clearOptions();
    list->addOptions(std::move(options));
    list->setValueWithoutNotify(0);
    list->refreshShownValue();
    FillPetDropDownIsinit = true;
}

void PanelAdmin::FillWeatherDropDown() {
    engine::Dropdown* list = weatherDropDown.get();
    if (!list) return;
    std::vector<engine::Dropdown::Option> options;
    for (std::string& name : AdminWeather::Current().Weathers())
        options.push_back({std::move(name), nullptr});
    // The selection is read before the options are cleared and put back afterwards, so reopening
    // the panel does not change the chosen weather. Nothing is sent to the weather itself.
    const int keep = list->value();
    list->clearOptions();
    list->addOptions(std::move(options));
    list->setValueWithoutNotify(keep);
}

// The order is a contract with the position dropdown: teleporting and deleting both translate its
// index through it. Scene points that no longer exist are skipped and take up no index.
std::vector<glm::vec3> PanelAdmin::Positions() const {
    std::vector<glm::vec3> out;
    for (const auto& p : points)
        if (engine::GameObject* o = p.get()) out.push_back(o->transform().position());
    for (const glm::vec3& v : PlayerPrefsX::GetVector3Array(std::string(PositionsKey)))
        out.push_back(v);
    return out;
}

// Rebuilds the list from Positions and returns the selection to the first entry, since an old
// index may point at another place after an addition or removal.
void PanelAdmin::FillPositionDropDown() {
    if (engine::Text* t = textPosition.get()) t->setText(VectorText(PlayerScene::Current().position()));
    engine::Dropdown* list = positionDropDown.get();
    if (!list) return;
    std::vector<engine::Dropdown::Option> options;
    for (const glm::vec3& v : Positions())
        options.push_back({VectorText(v), nullptr});
    list->clearOptions();
    list->addOptions(std::move(options));
    list->setValueWithoutNotify(0);
}

// ------------------------------------------------------------------------------------------------
// Items

void PanelAdmin::ItemDropDownOnValueChanged(int index) {
    auto table = ParseObjects::instance().items();
    if (!table || index < 0 || std::size_t(index) >= table->Items.size()) return;
    // Offers a full stack as the count; the user can still overwrite it before BtnAddItem reads
    // the field.
    setInput(itemInputField, std::to_string(table->Items[std::size_t(index)].max_stack));
}

void PanelAdmin::BtnAddItem() {
    auto table = ParseObjects::instance().items();
    const engine::Dropdown* list = itemDropDown.get();
    if (!table || !list || list->value() < 0 || std::size_t(list->value()) >= table->Items.size()) return;
    auto count = InputInt(itemInputField, "BtnAddItem");
    if (!count) return;
    const ItemTemplate& item = table->Items[std::size_t(list->value())];
    MyPlayer& player = MyPlayer::instance();
    player.AddItem(SavePlayerItems(item.itemId, 0, *count, item.durability()), false);
    // The item is looked up again after adding, since AddItem received a temporary and the
    // player's own entry is what must be equipped. It is put on just when it is equippable, not
    // yet worn and its slot is free, so worn gear is not replaced.
    PlayerItemsTemplate* held = player.items.GetItemWithName(item.itemName);
    if (held && item.is_for_equip() && !held->isEquipped && !player.items.GetItemInSlotEqiped(item.slot))
        player.EquipItem(held, true);
}

void PanelAdmin::BtnDropAll() {
    MyPlayer::instance().DropAll();
}

void PanelAdmin::BtnRemoveAll() {
    MyPlayer::instance().DeleteItems();
}

// ------------------------------------------------------------------------------------------------
// Skills and stats

void PanelAdmin::SetSkill(int skill, bool on) {
    const auto s = static_cast<SkillsEnum>(skill);
    MyPlayer::instance().skills.SetSkillActive(s, on);
    WorldEvents::NewSkill(s);
}

void PanelAdmin::ToggleSkillFirebollOnValueChanged(bool on) {
    SetSkill(int(SkillsEnum::Fireboll), on);
}
void PanelAdmin::ToggleSkillHealOnValueChanged(bool on) {
    SetSkill(int(SkillsEnum::Heal), on);
}
void PanelAdmin::ToggleSkillSpeedOnValueChanged(bool on) {
    SetSkill(int(SkillsEnum::Speed), on);
}

void PanelAdmin::ResetSkillCD() {
    PlayerSkills& skills = MyPlayer::instance().skills;
    for (SkillsEnum s : {SkillsEnum::Fireboll, SkillsEnum::Heal, SkillsEnum::Speed})
        skills.ResetSkillTime(s);
}

void PanelAdmin::ToggleInfinityStatOnValueChanged(bool on) {
    MyPlayer::InfinityStat = on;
}

void PanelAdmin::SliderHPOnValueChanged(float value) {
    MyPlayer& player = MyPlayer::instance();
    // The slider value is taken as a fraction of the maximum, the inverse of ratio: 0.25 with a
    // maximum of 200 stores 50. The write precedes the zero-sized AddHP, so that call starts from
    // the new value. Food and pet energy follow the same pattern.
    player.stats.SetStatValue(StatEnum::HP, value * player.stats.GetStatValue(StatEnum::MAX_HP));
    player.AddHP(0, PlayerDeathReason::no);
}

void PanelAdmin::SliderFoodOnValueChanged(float value) {
    MyPlayer& player = MyPlayer::instance();
    player.stats.SetStatValue(StatEnum::FOOD, value * player.stats.GetStatValue(StatEnum::MAX_FOOD));
    player.AddFood(0);
}

void PanelAdmin::SliderEnergyOnValueChanged(float value) {
    if (!PlayerPets::Current().IsInit()) return;
    AdminPets& pets = AdminPets::Current();
    pets.SetPetHP(value * pets.PetMaxHP());
    pets.AddPetHP(0);
}

// ------------------------------------------------------------------------------------------------
// Wallet, bag, sky and weather

std::optional<int> PanelAdmin::InputInt(const engine::Ref<engine::InputField>& field,
                                        std::string_view command) const {
    const engine::InputField* f = field.get();
    // A missing field and unreadable text end the same way, with an error line and no value, so
    // callers need just one check.
    auto value = f ? ReadInt(f->text()) : std::nullopt;
    if (!value) engine::Log::error("admin: {} needs a whole number, not '{}'", command, f ? f->text() : "");
    return value;
}

void PanelAdmin::SetCurrency(int currency, const engine::Ref<engine::InputField>& field,
                             std::string_view command) {
    if (auto v = InputInt(field, command)) Balance::Set(static_cast<Currency>(currency), float(*v));
}

void PanelAdmin::BtnSetGold() {
    SetCurrency(int(Currency::GOLD), goldInputField, "BtnSetGold");
}

void PanelAdmin::BtnSetEgg() {
    SetCurrency(int(Currency::CRYSTAL_EGG), eggInputField, "BtnSetEgg");
}

void PanelAdmin::BtnBagSize() {
    auto v = InputInt(bagSizeInputField, "BtnBagSize");
    if (!v) return;
    if (*v < 0) {
        // A negative cell count would break every room check of the inventory.
        engine::Log::error("admin: BtnBagSize needs a count of 0 or more, not {}", *v);
        return;
    }
    MyPlayer::instance().bag.size = *v;
}

void PanelAdmin::BtnSetTime() {
    const engine::InputField* f = timeInputField.get();
    // The hour may have a fraction, with either separator: "6,5" sets 6.5. Without a sky object
    // the number is parsed but has no effect.
    auto hour = f ? ReadNumber(f->text()) : std::nullopt;
    if (!hour) {
        engine::Log::error("admin: BtnSetTime needs a number, not '{}'", f ? f->text() : "");
        return;
    }
    if (AtmosphereCreator* sky = AtmosphereCreator::Instance()) sky->currentHour = *hour;
}

void PanelAdmin::ToggleUseCustomWeatherOnValueChanged(bool on) {
    AdminWeather& weather = AdminWeather::Current();
    // The override is switched on first, then the rain, weather and cloud controls are pushed
    // through their own handlers, so it starts with what the panel shows and the index checks
    // still apply. Switching off sends none of them.
    weather.SetUse(on);
    if (!on) return;
    if (const engine::Toggle* rain = ToggleRainNow.get()) ToggleRainNowOnValueChanged(rain->isOn());
    if (const engine::Dropdown* w = weatherDropDown.get()) WeatherDropDownOnValueChanged(w->value());
    if (const engine::Dropdown* c = cloudDropDown.get()) CloudDropDownOnValueChanged(c->value());
}

void PanelAdmin::ToggleRainNowOnValueChanged(bool on) {
    AdminWeather::Current().SetRainNow(on);
}

void PanelAdmin::WeatherDropDownOnValueChanged(int index) {
    AdminWeather& weather = AdminWeather::Current();
    if (index >= 0 && std::size_t(index) < weather.Weathers().size()) weather.SetWeather(index);
}

void PanelAdmin::CloudDropDownOnValueChanged(int index) {
    // The sky's scale: 0 is its custom setting, not offered; none .. overcast are 1 .. 5.
    if (index >= 0 && index < 5) AdminWeather::Current().SetClouds(index + 1);
}

void PanelAdmin::ToggleConsoleOnValueChanged(bool on) {
    AdminIsland& island = AdminIsland::Current();
    // This tests whether the console has a state at all, not whether it is on; testing the value
    // would make it impossible to switch on a console that is off. The FPS handler does likewise.
    if (island.ConsoleActive()) island.SetConsoleActive(on);
}

void PanelAdmin::ToggleFPSOnValueChanged(bool on) {
    AdminIsland& island = AdminIsland::Current();
    if (island.FpsActive()) island.SetFpsActive(on);
}

// ------------------------------------------------------------------------------------------------
// Pets and positions

void PanelAdmin::BtnAddPet() {
    const engine::Dropdown* list = petDropDown.get();
    if (!list || list->value() < 0 || std::size_t(list->value()) >= list->options().size()) return;
    // The bare list index identifies the creature, so the order in which FillPetDropDown added the
    // options matters.
    AdminPets::Current().AddPet(list->value());
}

void PanelAdmin::BtnAddPosition() {
    const std::string key(PositionsKey);
    // The stored array is read, extended and written back whole. The new position lands at the
    // end, leaving the indexes of earlier entries unchanged.
    std::vector<glm::vec3> stored = PlayerPrefsX::GetVector3Array(key);
    stored.push_back(PlayerScene::Current().position());
    PlayerPrefsX::SetVector3Array(key, stored);
    FillPositionDropDown();
}

void PanelAdmin::BtnDeletePosition() {
    const engine::Dropdown* list = positionDropDown.get();
    if (!list) return;
    const std::string key(PositionsKey);
    std::vector<glm::vec3> stored = PlayerPrefsX::GetVector3Array(key);
    std::size_t scenePoints = 0;
    for (const auto& p : points)
        if (p.get()) ++scenePoints;
    const int index = list->value();
    // The dropdown lists scene points first, so their count is subtracted to get the stored index:
    // with 3 live points, index 4 erases stored entry 1. An index below 3 is a scene point and
    // erases nothing. The lower bound must be tested first, because the unsigned subtraction would
    // wrap around.
    if (index >= 0 && std::size_t(index) >= scenePoints && std::size_t(index) - scenePoints < stored.size()) {
        stored.erase(stored.begin() + std::ptrdiff_t(std::size_t(index) - scenePoints));
        PlayerPrefsX::SetVector3Array(key, stored);
    }
    FillPositionDropDown();
}

void PanelAdmin::BtnTeleportPosition() {
    const engine::Dropdown* list = positionDropDown.get();
    if (!list) return;
    const std::vector<glm::vec3> all = Positions();
    const int index = list->value();
    if (index < 0 || std::size_t(index) >= all.size()) return;
    PlayerScene& scene = PlayerScene::Current();
    // The target comes from Positions with full precision, not from the rounded list text, and the
    // player keeps the current rotation. The event follows the move.
    scene.Teleport(all[std::size_t(index)], scene.rotation());
    Events::instance().Raise(EventPlayerTeleport{});
}

// ------------------------------------------------------------------------------------------------
// Flags and tests

void PanelAdmin::ToggleNoAdsOnValueChanged(bool on) {
    // The flag is written before the purchase event, so listeners that read it see the new value.
    // The handler below keeps the same order.
    Balance::noAds(on);
    WorldEvents::BuyItemEnd();
}

void PanelAdmin::ToggleNoAdsABOnValueChanged(bool on) {
    Balance::noAdsTestAB(on);
    WorldEvents::BuyItemEnd();
}

void PanelAdmin::GenerateTestPush() {
    PushController::Current().ScheduleLocalNotification(4, "Test Title\u2764", "Test message\U0001F60A", 10,
                                                        0);
}

void PanelAdmin::GenerateTestEvent() {
    Analytics::Current().TestEvent();
}

// Switching off needs no branch: Update sees the toggle off, clears the running flag and frees the
// textures.
void PanelAdmin::ToggleMemoryLoadOnValueChanged(bool on) {
    if (on) {
        m_memoryLoadRunning = true;
        engine::Log::info("admin: memory-pressure test started (at most {} textures)", memoryLoadCap);
    }
}

void PanelAdmin::UnlockAllBlueprints() {
    ItemUnlockManager::Instance().SwitchDebugUnlock();
}

// ------------------------------------------------------------------------------------------------
// Text

std::string PanelAdmin::VectorText(const glm::vec3& v) {
    // One decimal is for display, so two nearby positions can look alike, such as 1.01 and 1.04;
    // selection goes by index, not by this text.
    return fmt::format("({:.1f}, {:.1f}, {:.1f})", v.x, v.y, v.z);
}

std::optional<int> PanelAdmin::ReadInt(std::string_view text) {
    int value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The end check rejects trailing characters: "12a" parses as 12 but stops early, so it gives
    // none. Spaces, a leading plus sign and values outside int are refused too.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

std::optional<float> PanelAdmin::ReadNumber(std::string_view text) {
    std::string s(text);
    // Commas become dots since from_chars knows the dot alone. Grouped digits are therefore
    // refused: "1,234.5" turns into "1.234.5" and parsing stops at the second dot.
    for (char& c : s)
        if (c == ',') c = '.';
    float value = 0;
    const char* end = s.data() + s.size();
    auto [ptr, ec] = std::from_chars(s.data(), end, value);
    // from_chars also accepts words such as "inf" and "nan", so the finite check is needed to keep
    // them out.
    if (s.empty() || ec != std::errc() || ptr != end || !std::isfinite(value)) return std::nullopt;
    return value;
}

void PanelAdmin::BtnQuests() {
    // The quest page registers itself in its Awake, so the pointer is null until then and the
    // button does nothing.
    if (PanelQuestAdmin* quests = PanelQuestAdmin::Instance()) quests->Show();
}
