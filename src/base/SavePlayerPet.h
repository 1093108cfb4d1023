#pragma once

#include "core/NPCColorEnum.h"
#include "core/SerializableVector3.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// The pet's stance.
enum class PlayerPetType : std::int32_t { AGGRESSIVE = 0, INDIFFERENT = 1, GUARD = 2 };
constexpr std::string_view binaryEnumName(PlayerPetType) {
    return "PlayerPetType";
}

/// One owned creature: its HP (0 or less while it waits to come back) and the colours bought for it.
class TamePetsInfo {
public:
    static constexpr std::string_view binaryClass = "TamePetsInfo";

    float HP = 0;
    std::optional<std::vector<NPCColorEnum>> buyColor = std::vector<NPCColorEnum>{};

    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("HP", self.HP);
        f.list("buyColor", self.buyColor);
    }
};

/// The active pet as the slot save keeps it.
class SavePlayerPet {
public:
    static constexpr std::string_view binaryClass = "SavePlayerPet";

    std::int32_t id = 1007;
    NPCColorEnum color = NPCColorEnum::NORMAL;
    SerializableVector3 position;
    PlayerPetType type = PlayerPetType::GUARD;
    float HP = 0;
    bool isRiding = false;

    template <class S, class F> static void binaryFields(S& self, F& f) {
        f("id", self.id);
        f("color", self.color);
        f("position", self.position);
        f("type", self.type);
        f("HP", self.HP);
        f("isRiding", self.isRiding);
    }
};

/// The owned creatures by creature name.
class SavePlayerPetCollection {
public:
    static constexpr std::string_view binaryClass = "SavePlayerPetCollection";

    std::optional<std::map<std::string, TamePetsInfo>> pets = std::map<std::string, TamePetsInfo>{};

    template <class S, class F> static void binaryFields(S& self, F& f) { f.dictionary("pets", self.pets); }
};
