/*
 * Builds and drives two screens from UI layouts: the picker, whose rows carry choose and delete
 * buttons, and the board, which lists scores or achievements. Rows are cloned from a template
 * inside the layout, filled by child path and destroyed when the contents change, while each
 * screen's root is loaded once and then only hidden. A live m_picker means the picker is open, and
 * the board counts as open while its root is active. Answers and decoded covers arrive later, so
 * their callbacks test m_life, and those from the service also compare a generation number.
 * Opening or closing either screen ends in setFocusTaken.
 */
#include "engine/services/LocalGamesScreens.h"

#include "engine/app/Engine.h"
#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/services/LocalSavedGames.h"
#include "engine/ui/Button.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayout.h"

#include <stb_image.h>

#include <cmath>
#include <fstream>
#include <limits>

namespace engine {

namespace {

constexpr std::string_view kFileScheme = "file://";

// Gives null for a null root as well as for a path that is not there, so callers can pass on an
// unchecked result and a layout lacking an optional part still works.
GameObject* child(GameObject* root, std::string_view path) {
    if (!root) return nullptr;
    Transform* t = root->transform().find(path);
    return t ? &t->gameObject() : nullptr;
}

// Does nothing when the part is missing or has no Text component.
void setText(GameObject* root, std::string_view path, std::string text) {
    if (GameObject* o = child(root, path))
        if (auto* t = o->getComponent<Text>()) t->setText(std::move(text));
}

void setActive(GameObject* root, std::string_view path, bool on) {
    if (GameObject* o = child(root, path)) o->setActive(on);
}

} // namespace

// What one showing of the picker needs. It exists exactly while the picker is open, which is what
// pickerOpen tests.
struct LocalGamesScreens::PickerState {
    SavedGamesPickerOptions options;
    std::vector<SavedGameMetadata> listed;
    std::function<void(SavedGamesPickerChoice)> choose;
    struct Row {
        Ref<GameObject> object;
        std::size_t index; ///< into listed, which the service's answer is keyed on
    };
    // Only the rows still on screen. A deleted game leaves this list but stays in listed.
    std::vector<Row> rows;
};

LocalGamesScreens::LocalGamesScreens(Engine& engine, Config config)
    : m_engine(engine), m_config(std::move(config)) {}

LocalGamesScreens::~LocalGamesScreens() {
    // A caller still waiting hears "closed" rather than nothing.
    if (m_picker) closePicker({SavedGamesPickerChoice::Kind::Closed});
    // Their buttons call back into this object, so the screens go with it.
    for (Ref<GameObject>* root : {&m_pickerRoot, &m_boardRoot})
        if (GameObject* r = root->get()) m_engine.destroy(r);
    // Still set here only if the board was open, because closing the picker gives the focus back
    // just when no other screen is showing.
    if (m_focusTaken) m_engine.sendApplicationFocus(true);
}

// The order of the ids is the order of the rows on the leaderboards screen. showScreen relies on
// it when it puts each score into the row of the same index.
void LocalGamesScreens::attach(GamesService* service, std::vector<std::string> leaderboards) {
    m_service = service;
    m_leaderboards = std::move(leaderboards);
}

// The function returned holds a bare pointer to this object, so it must not be called once the
// object is gone. The same goes for screenHook.
LocalGamesServiceConfig::Picker LocalGamesScreens::picker() {
    return
        [this](const SavedGamesPickerOptions& o, const std::vector<SavedGameMetadata>& l,
               std::function<void(SavedGamesPickerChoice)> choose) { showPicker(o, l, std::move(choose)); };
}

std::function<void(std::string_view)> LocalGamesScreens::screenHook() {
    return [this](std::string_view s) { showScreen(s); };
}

bool LocalGamesScreens::pickerOpen() const {
    return m_picker != nullptr;
}

// The root stays loaded after closing, so its presence alone does not mean the board is showing.
bool LocalGamesScreens::boardOpen() const {
    GameObject* root = m_boardRoot.get();
    return root && root->activeSelf();
}

// Loads a screen on first use and hands back the same root afterwards. The bindings of later calls
// are dropped, so handlers have to act on the object's current state and must not capture anything
// that belongs to one showing. A failed load leaves root empty, and the next call tries again.
GameObject* LocalGamesScreens::ensure(Ref<GameObject>& root, std::string_view layout,
                                      std::shared_ptr<UiBindings> bindings) {
    if (GameObject* r = root.get()) return r;
    GameObject* r = UiLayout::load(m_engine, layout, std::move(bindings));
    if (!r) return nullptr;
    // The service outlives scenes, so do its screens.
    m_engine.dontDestroyOnLoad(r);
    root = r;
    return r;
}

// ------------------------------------------------------------------------------------------------
// Picker

void LocalGamesScreens::showPicker(const SavedGamesPickerOptions& options,
                                   const std::vector<SavedGameMetadata>& listed,
                                   std::function<void(SavedGamesPickerChoice)> choose) {
    if (m_picker) closePicker({SavedGamesPickerChoice::Kind::Closed});
    auto bindings = std::make_shared<UiBindings>();
    bindings->on("NewGame", [this] { closePicker({SavedGamesPickerChoice::Kind::CreateNew}); });
    bindings->on("Cancel", [this] { closePicker({SavedGamesPickerChoice::Kind::Closed}); });
    GameObject* root = ensure(m_pickerRoot, "ui/games_picker", bindings);
    // Nothing has been stored in m_picker yet, so the caller is answered directly. Without this it
    // would wait for a choice that no button can make.
    if (!root) {
        Log::error("games service: the saved-games picker cannot be shown");
        choose({SavedGamesPickerChoice::Kind::Closed});
        return;
    }
    // Delete answers still on their way for an earlier picker carry the old number and are ignored
    // by deleteRow.
    ++m_pickerGeneration;
    m_picker = std::make_unique<PickerState>();
    m_picker->options = options;
    // A copy, since deleteRow needs the metadata long after the caller's reference may have ended.
    m_picker->listed = listed;
    m_picker->choose = std::move(choose);

    setText(root, "Panel/Title", options.title);
    setActive(root, "Panel/NewGame", options.allowCreate);
    setActive(root, "Panel/Empty", listed.empty());
    GameObject* tmpl = child(root, "Panel/gameTemplate");
    GameObject* content = child(root, "Panel/Scroll/Viewport/Content");
    if (tmpl && content) {
        for (std::size_t i = 0; i < listed.size(); ++i) {
            const SavedGameMetadata& game = listed[i];
            GameObject* row = UiLayout::instantiate(*tmpl, &content->transform());
            if (!row) continue;
            row->setName("Game" + std::to_string(i));
            row->setActive(true);
            setText(row, "Name", game.filename);
            setText(row, "Description", game.description);
            setText(row, "Played", playedText(game.playedSeconds));
            setActive(row, "Delete", options.allowDelete);
            // The buttons remember the index into listed, not the position among the rows, which
            // shifts once a row is deleted.
            if (auto* b = row->getComponent<Button>())
                b->onClick.addListener([this, i] { closePicker({SavedGamesPickerChoice::Kind::Chosen, i}); });
            if (GameObject* del = child(row, "Delete"))
                if (auto* b = del->getComponent<Button>())
                    b->onClick.addListener([this, i] { deleteRow(i); });
            m_picker->rows.push_back({row, i});

            if (game.coverImageUrl.empty() || !m_config.background) continue;
            Ref<UiImage> cover = child(row, "Cover") ? child(row, "Cover")->getComponent<UiImage>() : nullptr;
            // The job captures copies only and calls the static readCover, so it touches no member
            // off the main thread. The decoded image is applied back on the main thread, where the
            // life check covers a destroyed screen object and the Ref a row that has gone
            // meanwhile.
            m_config.background([url = game.coverImageUrl, cover, name = game.filename,
                                 toMain = m_config.toMain, life = std::weak_ptr<int>(m_life)] {
                auto image = readCover(url);
                if (!image) return;
                toMain([cover, image, name, life] {
                    if (life.expired()) return;
                    if (UiImage* i = cover.get()) i->setSprite(Sprite::fromImage("cover " + name, image));
                });
            });
        }
    }
    root->setActive(true);
    setFocusTaken();
}

// Single way out of the picker, for a choice, a cancel, a replacement and destruction alike. A
// call with no picker open does nothing, so the caller is answered once per showing.
void LocalGamesScreens::closePicker(SavedGamesPickerChoice choice) {
    if (!m_picker) return;
    // Taking the state out first makes pickerOpen false before the focus is worked out, and keeps
    // the callback alive until it has run.
    std::unique_ptr<PickerState> state = std::move(m_picker);
    for (auto& row : state->rows)
        if (GameObject* o = row.object.get()) m_engine.destroy(o);
    if (GameObject* root = m_pickerRoot.get()) root->setActive(false);
    setFocusTaken();
    // Last, because the callback may show another picker straight away and must find the old one
    // fully put away.
    if (state->choose) state->choose(choice);
}

// Asks the service to delete and removes the row only after it reports success. The picker stays
// open meanwhile, and a failed deletion leaves the row in place.
void LocalGamesScreens::deleteRow(std::size_t index) {
    if (!m_picker || !m_picker->options.allowDelete || index >= m_picker->listed.size()) return;
    if (!m_service) {
        Log::warning("games service: no service to delete saved games through");
        return;
    }
    const std::uint64_t generation = m_pickerGeneration;
    m_service->deleteSavedGame(
        m_picker->listed[index],
        [this, index, generation, life = std::weak_ptr<int>(m_life)](GamesStatus status) {
            if (life.expired() || !m_picker || generation != m_pickerGeneration) return;
            if (status != GamesStatus::Success) {
                Log::warning("games service: saved game not deleted: {}", gamesStatusName(status));
                return;
            }
            // The row is looked up by its stored index, as positions may have moved. With games 0,
            // 1 and 2 listed, deleting 1 leaves rows for 0 and 2, and the second row still refers
            // to listed[2].
            auto& rows = m_picker->rows;
            for (auto it = rows.begin(); it != rows.end(); ++it)
                if (it->index == index) {
                    if (GameObject* o = it->object.get()) m_engine.destroy(o);
                    rows.erase(it);
                    break;
                }
            setActive(m_pickerRoot.get(), "Panel/Empty", rows.empty());
        });
}

// ------------------------------------------------------------------------------------------------
// Leaderboards and achievements

void LocalGamesScreens::showScreen(std::string_view screen) {
    if (screen != "leaderboards" && screen != "achievements") {
        Log::warning("games service: no screen named {}", std::string(screen));
        return;
    }
    const bool boards = screen == "leaderboards";
    // Leaderboards show their ids at once with "..." as the value until each score arrives.
    // Achievements start with an empty list.
    std::vector<std::pair<std::string, std::string>> rows;
    if (boards)
        for (const std::string& id : m_leaderboards)
            rows.emplace_back(id, "...");
    fillBoard(boards ? "Leaderboards" : "Achievements", rows);
    if (!m_service) return;
    // Read after fillBoard, which bumps the number. Taken earlier, it would make every answer look
    // late.
    const std::uint64_t generation = m_boardGeneration;
    auto life = std::weak_ptr<int>(m_life);
    if (boards) {
        for (std::size_t i = 0; i < m_leaderboards.size(); ++i)
            m_service->loadPlayerScore(m_leaderboards[i], [this, i, generation, life](PlayerScore s) {
                if (life.expired() || generation != m_boardGeneration) return;
                // A failed request shows its status name, a known score its number, and a player
                // without a score a dash.
                setBoardValue(i, s.status != GamesStatus::Success ? std::string(gamesStatusName(s.status))
                                 : s.score                        ? std::to_string(*s.score)
                                                                  : std::string("-"));
            });
        return;
    }
    m_service->loadAchievements([this, generation, life](GamesStatus status,
                                                         const std::vector<AchievementState>& states) {
        if (life.expired() || generation != m_boardGeneration) return;
        std::vector<std::pair<std::string, std::string>> rows;
        // A failure is shown to the player as a row of its own, with an empty value.
        if (status != GamesStatus::Success) rows.emplace_back(gamesStatusName(status), "");
        for (const AchievementState& a : states) {
            // Unlocked wins over the step count. Otherwise 3 steps of 10 read "3 / 10", and a
            // one-shot achievement reads "locked".
            std::string value = a.unlocked ? "unlocked"
                                : a.totalSteps > 0
                                    ? std::to_string(a.currentSteps) + " / " + std::to_string(a.totalSteps)
                                    : "locked";
            rows.emplace_back(a.id, std::move(value));
        }
        fillBoard("Achievements", rows);
    });
}

// Replaces the whole contents of the board and shows it. For achievements it runs twice, first
// empty and then with the answer.
void LocalGamesScreens::fillBoard(std::string_view title,
                                  const std::vector<std::pair<std::string, std::string>>& rows) {
    auto bindings = std::make_shared<UiBindings>();
    bindings->on("Close", [this] { closeBoard(); });
    GameObject* root = ensure(m_boardRoot, "ui/games_board", bindings);
    if (!root) {
        Log::error("games service: the {} screen cannot be shown", std::string(title));
        return;
    }
    ++m_boardGeneration;
    for (auto& r : m_boardRows)
        if (GameObject* o = r.get()) m_engine.destroy(o);
    m_boardRows.clear();
    setText(root, "Panel/Title", std::string(title));
    GameObject* tmpl = child(root, "Panel/rowTemplate");
    GameObject* content = child(root, "Panel/Scroll/Viewport/Content");
    if (tmpl && content)
        for (std::size_t i = 0; i < rows.size(); ++i) {
            GameObject* row = UiLayout::instantiate(*tmpl, &content->transform());
            if (!row) continue;
            row->setName("Row" + std::to_string(i));
            row->setActive(true);
            setText(row, "Name", rows[i].first);
            setText(row, "Value", rows[i].second);
            m_boardRows.push_back(row);
        }
    root->setActive(true);
    setFocusTaken();
}

void LocalGamesScreens::setBoardValue(std::size_t row, std::string value) {
    if (row < m_boardRows.size()) setText(m_boardRows[row].get(), "Value", std::move(value));
}

// The bump matters here too: a late achievements answer would otherwise call fillBoard and bring
// the closed board back.
void LocalGamesScreens::closeBoard() {
    ++m_boardGeneration;
    if (GameObject* root = m_boardRoot.get()) root->setActive(false);
    setFocusTaken();
}

void LocalGamesScreens::setFocusTaken() {
    // A device's games service shows its screens over the game, which loses the focus meanwhile;
    // the game's own waiting panel, for one, closes on that.
    const bool open = pickerOpen() || boardOpen();
    // Only a change is sent on. With both screens open, closing one sends nothing, and the game
    // regains the focus when the second closes.
    if (open == m_focusTaken) return;
    m_focusTaken = open;
    m_engine.sendApplicationFocus(!open);
}

// ------------------------------------------------------------------------------------------------
// Helpers

std::shared_ptr<const Image> LocalGamesScreens::readCover(std::string_view url) {
    if (!url.starts_with(kFileScheme)) return nullptr;
    std::ifstream in(std::string(url.substr(kFileScheme.size())), std::ios::binary);
    if (!in) return nullptr;
    // One byte past the limit tells an oversized file from one exactly at it.
    std::string bytes(LocalSavedGames::kMaxCoverBytes + 1, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    // Reaching the end of a shorter file is the normal case, so the byte count decides and not the
    // stream's state.
    bytes.resize(std::size_t(in.gcount()));
    if (bytes.empty() || bytes.size() > LocalSavedGames::kMaxCoverBytes) return nullptr;
    int w = 0, h = 0, n = 0;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    // The header is checked before any pixels are decoded, so a small file claiming huge
    // dimensions costs no memory. At the 1024 by 1024 limit the pixels take 4,194,304 bytes.
    if (!stbi_info_from_memory(data, int(bytes.size()), &w, &h, &n) || w <= 0 || h <= 0 ||
        w > kMaxCoverSide || h > kMaxCoverSide)
        return nullptr;
    // The final 4 asks for four channels whatever the file holds, which the size computed below
    // depends on.
    stbi_uc* pixels = stbi_load_from_memory(data, int(bytes.size()), &w, &h, &n, 4);
    if (!pixels) return nullptr;
    auto image = std::make_shared<Image>();
    image->width = w;
    image->height = h;
    image->rgba.assign(pixels, pixels + std::size_t(w) * std::size_t(h) * 4);
    stbi_image_free(pixels);
    return image;
}

// Seconds are cut to whole minutes: 3900 gives 65 minutes and so "1 h 05 min", and 59 gives "0 h
// 00 min". Negative, infinite and NaN times count as 0, and the cap keeps the conversion to an
// integer in range.
std::string LocalGamesScreens::playedText(double seconds) {
    if (!std::isfinite(seconds) || seconds < 0) seconds = 0;
    const auto minutes = static_cast<long long>(std::min(seconds, 1e12) / 60.0);
    char buf[48];
    std::snprintf(buf, sizeof buf, "%lld h %02lld min", minutes / 60, minutes % 60);
    return buf;
}

} // namespace engine
