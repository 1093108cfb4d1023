/*
 * Describes each saved record once, in a form that both reading and writing can use. A codec calls
 * the static binaryFields with an object and a visitor, and the visitor receives each stream name
 * with a reference to its member, in stream order. S is deduced, so a const object serves for
 * writing and a mutable one for reading. Plain calls pass scalars, strings, enums and nested
 * records, while list, array and dictionary state the container kind, which the C++ type alone
 * does not reveal. Type names come from binaryClass and binaryEnumName.
 */
#pragma once

// Slot-save records used to check the binary codec against an independent reader and writer.
// Names, member order and types are the stream format; the root SlotProbe carries one member of
// every kind the slot record uses.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace probe {

// Declaration order matters too: the samples fill records by position in braces, so {1, 2, 3}
// means x, y, z.
struct SerializableVector3 {
    float x = 0, y = 0, z = 0;
    static constexpr std::string_view binaryClass = "SerializableVector3";
    // Set on the vector and the quaternion only; the other records here leave it out, so a codec
    // can treat these two differently from class records.
    static constexpr bool binaryValueType = true;
    template <class S, class F> static void binaryFields(S& s, F& f) {
        f("x", s.x);
        f("y", s.y);
        f("z", s.z);
    }
};

struct SerializableQuaternion {
    float x = 0, y = 0, z = 0, w = 0;
    static constexpr std::string_view binaryClass = "SerializableQuaternion";
    static constexpr bool binaryValueType = true;
    template <class S, class F> static void binaryFields(S& s, F& f) {
        f("x", s.x);
        f("y", s.y);
        f("z", s.z);
        f("w", s.w);
    }
};

// By position, {202, 2, 1, 350, true} is template 202, object 2, count 1, durability 350,
// equipped. Four neighbours share one type, so reordering them would still compile and silently
// shift the values.
struct SavePlayerItems {
    std::int32_t itemTemplateId = 0;
    std::int32_t itemObjectId = 0;
    std::int32_t itemCount = 0;
    std::int32_t itemDurability = 0;
    bool isEquipped = false;
    static constexpr std::string_view binaryClass = "SavePlayerItems";
    template <class S, class F> static void binaryFields(S& s, F& f) {
        f("itemTemplateId", s.itemTemplateId);
        f("itemObjectId", s.itemObjectId);
        f("itemCount", s.itemCount);
        f("itemDurability", s.itemDurability);
        f("isEquipped", s.isEquipped);
    }
};

// The numbers are explicit because they jump from 3 to 20; without them wheatWild would become 4.
enum class DropType : std::int32_t {
    no = 0,
    manual = 1,
    death = 2,
    autoDrop = 3,
    wheatWild = 20,
    wheat = 21
};
// The argument only selects the overload, so its value is ignored. The plus sign is the .NET way
// of naming a type nested in another, here DropType inside DropBox.
constexpr std::string_view binaryEnumName(DropType) {
    return "DropBox+DropType";
}

struct DropBox {
    std::int32_t id = 0;
    std::int16_t islandId = 0;
    SerializableVector3 position;
    // An unset optional is a null list and an engaged empty vector is a list with no items. The
    // two must stay distinct.
    std::optional<std::vector<SavePlayerItems>> items;
    std::int32_t lifeTime = 0;
    bool restartTimer = false;
    DropType dropType = DropType::no;
    static constexpr std::string_view binaryClass = "DropBox";
    template <class S, class F> static void binaryFields(S& s, F& f) {
        f("id", s.id);
        f("islandId", s.islandId);
        f("position", s.position);
        f.list("items", s.items);
        f("lifeTime", s.lifeTime);
        // The stream name is that of the field behind a C# auto-property, so it differs from the
        // C++ member and must be kept character for character.
        f("<restartTimer>k__BackingField", s.restartTimer);
        f("dropType", s.dropType);
    }
};

struct ResourceDespawed {
    std::int32_t id = 0;
    // 64-bit, unlike its neighbours: the samples store 1 << 40 here, which an int32 cannot hold.
    std::int64_t time = 0;
    std::int32_t island = 0;
    static constexpr std::string_view binaryClass = "ResourceDespawed";
    template <class S, class F> static void binaryFields(S& s, F& f) {
        f("id", s.id);
        f("time", s.time);
        f("island", s.island);
    }
};

enum class Difficult : std::int32_t { EASY = 0, HARD = 1 };
constexpr std::string_view binaryEnumName(Difficult) {
    return "Difficult";
}

// No enumerators are needed. The fixed underlying type makes every int32 a valid value, including
// the -1 that the sample casts in.
enum class AppleQuestTutorialStep : std::int32_t {};
constexpr std::string_view binaryEnumName(AppleQuestTutorialStep) {
    return "Verdane.Interface.Game.Tutorial.AppleQuestTutorialStep";
}

struct SaveGameDifficult {
    Difficult difficult = Difficult::EASY;
    static constexpr std::string_view binaryClass = "SaveGameDifficult";
    template <class S, class F> static void binaryFields(S& s, F& f) { f("difficult", s.difficult); }
};

struct Customization {
    // Can be null, unlike the colours: an unset name and an empty one are different values.
    std::optional<std::string> charName;
    std::int32_t skinColor = 0;
    std::int32_t hairColor = 0;
    static constexpr std::string_view binaryClass = "Customization";
    template <class S, class F> static void binaryFields(S& s, F& f) {
        f("charName", s.charName);
        f("skinColor", s.skinColor);
        f("hairColor", s.hairColor);
    }
};

// The optional members let one record show null, empty and filled states side by side. Adding a
// member takes two edits, the declaration and its line in binaryFields, and the position of that
// line decides where it lands in the stream.
struct SlotProbe {
    std::int32_t version = 0;
    SerializableVector3 diePosition;
    SerializableQuaternion playerRotation;
    // Has the same C++ type as loot below, but is visited with list while loot goes through array.
    // Only that call tells the two apart.
    std::optional<std::vector<SavePlayerItems>> PlayerItems;
    std::optional<std::vector<std::int32_t>> fastItems;
    std::optional<std::vector<SavePlayerItems>> loot;
    std::optional<std::vector<std::string>> names;
    std::int64_t time = 0;
    float currentHour = 0;
    double ratio = 0;
    bool isFirst = false;
    std::uint8_t flags = 0;
    std::int32_t TutorialStep = 0;
    AppleQuestTutorialStep appleStep{};
    std::optional<std::vector<ResourceDespawed>> despawnResource;
    std::optional<std::vector<ResourceDespawed>> despawnBuilding;
    std::optional<std::vector<ResourceDespawed>> despawnChest;
    std::optional<std::vector<SerializableVector3>> path;
    std::optional<std::map<std::int32_t, DropBox>> interactChest;
    std::optional<std::map<std::int32_t, DropBox>> boxs;
    std::optional<std::map<std::int32_t, DropBox>> chests;
    std::optional<std::map<std::int32_t, DropBox>> emptied;
    std::optional<std::map<std::string, Customization>> looks;
    std::optional<SaveGameDifficult> gameDifficult;
    std::optional<Customization> customization;
    std::optional<std::string> title;
    std::optional<std::string> note;
    std::optional<std::string> empty;
    static constexpr std::string_view binaryClass = "SlotProbe";
    template <class S, class F> static void binaryFields(S& s, F& f) {
        f("version", s.version);
        f("diePosition", s.diePosition);
        f("playerRotation", s.playerRotation);
        f.list("PlayerItems", s.PlayerItems);
        f.array("fastItems", s.fastItems);
        f.array("loot", s.loot);
        f.array("names", s.names);
        f("time", s.time);
        f("currentHour", s.currentHour);
        f("ratio", s.ratio);
        f("isFirst", s.isFirst);
        f("flags", s.flags);
        f("TutorialStep", s.TutorialStep);
        // The stream name is the type's name, not the member name appleStep.
        f("AppleQuestTutorialStep", s.appleStep);
        f.list("despawnResource", s.despawnResource);
        f.list("despawnBuilding", s.despawnBuilding);
        f.list("despawnChest", s.despawnChest);
        f.list("path", s.path);
        f.dictionary("interactChest", s.interactChest);
        f.dictionary("boxs", s.boxs);
        f.dictionary("chests", s.chests);
        f.dictionary("emptied", s.emptied);
        f.dictionary("looks", s.looks);
        f("gameDifficult", s.gameDifficult);
        f("customization", s.customization);
        f("title", s.title);
        f("note", s.note);
        f("empty", s.empty);
        // Has no member behind it: the visitor gets just a field name and a class name, so a
        // reader has nowhere to store a value. It comes last and keeps that place in the order.
        f.nullClass("iapHistory", "IAPHistorySave");
    }
};

} // namespace probe
