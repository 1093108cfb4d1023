/*
 * Carries the difficulty between the live game and the slot save: the explicit constructor copies
 * the live value in, and GetGameDifficult builds a new live object from it.
 */
#pragma once

#include <string_view>

enum class Difficult : int { EASY = 0, HARD = 1 };

// The parameter has no name because only its type matters: it selects this overload.
constexpr std::string_view binaryEnumName(Difficult) {
    return "Difficult";
}

/// The player's live difficulty.
class GameDifficult {
public:
    Difficult difficult = Difficult::EASY;
};

/// The difficulty as the slot save keeps it.
class SaveGameDifficult {
public:
    static constexpr std::string_view binaryClass = "SaveGameDifficult";

    Difficult difficult = Difficult::EASY;

    template <class S, class F> static void binaryFields(S& self, F& f) { f("difficult", self.difficult); }

    SaveGameDifficult() = default;
    explicit SaveGameDifficult(const GameDifficult& live) : difficult(live.difficult) {}
    GameDifficult GetGameDifficult() const { return GameDifficult{difficult}; }
};
