#pragma once

#include <cstdint>
#include <string_view>

// The six quest tutorials' sub-steps as the slot save writes them: each its own enumeration
// record. The step values the game compares are TutorialManager's constants; -1 is "none".
namespace Verdane::Interface::Game::Tutorial {

enum class AppleQuestTutorialStep : std::int32_t {};
enum class EnergyQuestTutorialStep : std::int32_t {};
enum class RopeQuestTutorialStep : std::int32_t {};
enum class BonfireQuestTutorialStep : std::int32_t {};
enum class HuntQuestTutorialStep : std::int32_t {};
enum class DinoQuestTutorialStep : std::int32_t {};

constexpr std::string_view binaryEnumName(AppleQuestTutorialStep) {
    return "Verdane.Interface.Game.Tutorial.AppleQuestTutorialStep";
}
constexpr std::string_view binaryEnumName(EnergyQuestTutorialStep) {
    return "Verdane.Interface.Game.Tutorial.EnergyQuestTutorialStep";
}
constexpr std::string_view binaryEnumName(RopeQuestTutorialStep) {
    return "Verdane.Interface.Game.Tutorial.RopeQuestTutorialStep";
}
constexpr std::string_view binaryEnumName(BonfireQuestTutorialStep) {
    return "Verdane.Interface.Game.Tutorial.BonfireQuestTutorialStep";
}
constexpr std::string_view binaryEnumName(HuntQuestTutorialStep) {
    return "Verdane.Interface.Game.Tutorial.HuntQuestTutorialStep";
}
constexpr std::string_view binaryEnumName(DinoQuestTutorialStep) {
    return "Verdane.Interface.Game.Tutorial.DinoQuestTutorialStep";
}

} // namespace Verdane::Interface::Game::Tutorial
