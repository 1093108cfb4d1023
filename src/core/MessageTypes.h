#pragma once

#include <vector>

// Types of other subsystems that bus messages refer to. Messages hold them by non-owning
// pointer (the objects live with their owners); a list field points at the list its sender
// owns. The enumerations are defined, with their members, by the subsystems that own them.

class PlayerItemsTemplate; // a stack of the inventory
class SavePlayerItems;     // the saved form of a stack
class ItemTemplate;
class RecipeTemplate;
class DropBox;
class PlayerChest;
class UniqueObject;
class ResourcesTemplate;
class NPCTemplate;
namespace Verdane::Building {
class BuildingTemplate; // a placed building piece
}
class Incendent;    // a quest
class StoreProduct; // the in-app store's product record

enum class Currency : int;         // GOLD 0, CRYSTAL_EGG 1, REAL 2, ADS 3, ANCILLARY 4
enum class UniqueObjectType : int; // Unique 0, Animal 1
enum class SkillsEnum : int;       // Fireboll 0, Heal 1, Speed 2, OpenMap 3
/// The kind of a drop bag (no 0, manual 1, death 2, auto 3, wheatWild 20, wheat 21); DropBox
/// names it DropBox::DropType.
enum class DropBoxDropType : int;
