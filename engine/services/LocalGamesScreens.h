#pragma once

#include "engine/objects/Object.h"
#include "engine/services/LocalGamesService.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Engine;
class GameObject;
struct Image;
class UiBindings;

/// The local games service's own screens, which a device's games service would draw itself: the
/// saved-games picker (layout "ui/games_picker") and the leaderboards and achievements screen
/// ("ui/games_board"). Like a device's, they take the focus from the game while open. Hand picker() and
/// screenHook() to LocalGamesServiceConfig, then attach() the service once it exists. Covers are read and
/// decoded off the main thread. Main thread only.
class LocalGamesScreens {
public:
    using Task = LocalGamesServiceConfig::Task;
    using Executor = LocalGamesServiceConfig::Executor;

    struct Config {
        Executor background; ///< reads covers; required
        Executor toMain;     ///< hands decoded covers back; required
    };

    LocalGamesScreens(Engine& engine, Config config);
    ~LocalGamesScreens();
    LocalGamesScreens(const LocalGamesScreens&) = delete;
    LocalGamesScreens& operator=(const LocalGamesScreens&) = delete;

    /// The service the screens read scores from and delete games through (not owned); none detaches.
    void attach(GamesService* service, std::vector<std::string> leaderboards);

    LocalGamesServiceConfig::Picker picker();
    std::function<void(std::string_view)> screenHook();

    /// Shows the picker; a picker still open is closed first, its caller told "closed".
    void showPicker(const SavedGamesPickerOptions& options, const std::vector<SavedGameMetadata>& listed,
                    std::function<void(SavedGamesPickerChoice)> choose);
    /// "leaderboards" or "achievements"; anything else is refused with a warning.
    void showScreen(std::string_view screen);

    bool pickerOpen() const;
    bool boardOpen() const;

    /// A cover file ("file://" + path) read bounded and decoded; none when missing or not a picture.
    static std::shared_ptr<const Image> readCover(std::string_view url);
    /// "1 h 05 min" style played time.
    static std::string playedText(double seconds);

    static constexpr int kMaxCoverSide = 1024;

private:
    struct PickerState;

    GameObject* ensure(Ref<GameObject>& root, std::string_view layout, std::shared_ptr<UiBindings> bindings);
    void closePicker(SavedGamesPickerChoice choice);
    void deleteRow(std::size_t index);
    void closeBoard();
    void fillBoard(std::string_view title, const std::vector<std::pair<std::string, std::string>>& rows);
    void setBoardValue(std::size_t row, std::string value);
    /// The game has the focus exactly while none of the screens is open.
    void setFocusTaken();

    Engine& m_engine;
    Config m_config;
    GamesService* m_service = nullptr;
    std::vector<std::string> m_leaderboards;
    Ref<GameObject> m_pickerRoot;
    Ref<GameObject> m_boardRoot;
    std::unique_ptr<PickerState> m_picker;
    std::vector<Ref<GameObject>> m_boardRows;
    /// Bumped whenever a screen's contents are replaced, so late answers for the old contents are dropped.
    std::uint64_t m_pickerGeneration = 0;
    std::uint64_t m_boardGeneration = 0;
    bool m_focusTaken = false;
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};

} // namespace engine
