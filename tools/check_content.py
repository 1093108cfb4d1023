#!/usr/bin/env python3
"""Consistency checks for the shipped text content under assets/.

Reads the text tables with the same field rules as the game's CSV reader and
the item and recipe tables as XML, then checks the names, ids and texts that
game rules depend on, and that every interface layout under ui/ loads (well-
formed, one <Layout> holding exactly one <Object>). Standard library only.

Usage: tools/check_content.py [--assets DIR] [--key-list FILE]

--key-list takes a Markdown list whose lines look like "- `#Key` - ..." and
requires every listed key to be present in one of the four text tables.
Exit status 0 when everything passes, 1 otherwise.
"""

import argparse
import os
import re
import sys
import xml.etree.ElementTree as ET

# ---------------------------------------------------------------------------
# Enumerations the tables are written with (member names, exact case).

WEAPON_TYPES = [
    "None", "Hand", "Axe", "Pick", "Bow", "Lanc\u0435", "Sword", "\u0421lub",
    "Ammunition", "Special", "Helmet", "Armor", "Pants", "Boots", "Decor",
    "BuildingsOther", "BuildingsWood", "BuildingsStone", "BuildingsInterior",
    "Resource", "Food", "Egg", "Ingredient",
]
SLOTS = ["Inventory", "LeftArm", "RightArm", "BothArm", "Quiver", "Head",
         "Head2", "Body", "HightLeg", "BottomLeg"]
BUILD_FLOORS = ["none", "onTerrain", "onFloorGrid", "inbuilt", "asFloor",
                "asRoof", "onFloor", "onWall", "terrainGrid", "any", "move",
                "delete"]
STATS = ["HP", "FOOD", "MAX_HP", "MAX_FOOD", "ATTACK", "ATTACK_SPEED",
         "ATTACK_RANGE", "DEFENSE", "OXYGEN", "MAX_OXYGEN", "SPEED_RUN",
         "RESOURCE_COLLECT_SPEED", "REGEN"]
LIST_IDS = ["armor", "weapon"]
DROP_TYPES = ["no", "manual", "death", "auto", "wheatWild", "wheat"]
STATION_BLOCKERS = ["no", "afterStationBuilt", "onCraftStation",
                    "onCraftStationUnlocked"]
RESOURCE_BLOCKERS = ["no", "resourcesUnlocked", "haveKeyResource"]
HIDE_TYPES = ["no", "hide", "enigma"]
CRAFT_TABS = ["Resources", "Weapon", "Buildings", "Clothes", "Other"]
CURRENCIES = ["GOLD", "CRYSTAL_EGG", "REAL", "ADS", "ANCILLARY"]
LANGUAGES = ["RU", "EN", "FR", "DE", "IT", "ES", "PT", "JA", "KO", "ZH"]
HEADER = ["key", "EN", "RU", "FR", "DE", "IT", "ES", "PT", "JA", "KO", "ZH"]

# Build type chosen from the name when build_floor is none; first rule wins.
NAME_BUILD_RULES = [
    (("Foundation", "Stairs", "ChristmasTree"), "onTerrain"),
    (("WallInterior",), "onWall"),
    (("Wall", "WallDoor", "WallWindow", "HalfWall", "Fence"), "onFloorGrid"),
    (("Window", "Door"), "inbuilt"),
    (("Floor",), "asFloor"),
    (("Roof",), "asRoof"),
    (("BigInterior",), "any"),
    (("SmallInterior",), "onFloor"),
]
BUILD_WORDS = ("Foundation", "Stairs", "Wall", "Fence", "Window", "Door",
               "Floor", "Roof", "Interior", "ChristmasTree")

# ---------------------------------------------------------------------------
# Keys the game code asks for by name (not derived from a table).

CODE_KEYS = """
#AdStartedIn #AllPurchasesDisableAds #AppleTutorStep0 #Bonus
#buildHintFoundation #buildHintTerrain #CannotDoItHere
#CanNotRemoveChestWithThings #comfortBonusTime #CurrencyCRYSTAL_EGG
#CurrencyGOLD #Day #DeleteBuild #DeleteConfirm #DeleteDenied #DinoCannotSwim
#DinoCannotSwimUnderwater #DinoCannotWalk #DinoPushHeader #DinoPushTextDinner
#DinoShareScreenShot #Discount #EnterName #EventSaveToDiskError
#FileLoadErrorMessage #FileSaveErrorMessage #ForCraftingNeeds
#ForCraftingNeedsLocked #FreeSlots #FullFood #FullHP #GameDurability
#GameDurabilityNotDestroy #GameIconGOLDInfo #GameIconWoodInfo #GameSaved #Get
#InventoryIsFull #Loading #LoadingErrorCloudService #MapPartOpen
#NewSkillUnlock #NextLevel #NotEnoughCrystalEggs #NotEnoughGold #Ok
#quest_complete #RessurectDino #seconds #SelectSlotFromLoad #SelectSlotToSave
#Share #SharePostText #ShopNotWork #Take #Tame #TutorStepCloseInventory
#TutorStepOpenInventory #UnlockCatLevel1 #UnlockCraftHint
#UnlockCraftStationHint #Unlocked #UnlockShopHint #UseCombatWeapons
#UseRequiredItem #UseStrongerItem #VideoNotLoading #Watch #YouAreDead
#YouStarving
""".split()

# Tutorial chains: key prefix and the highest key number asked for (one past
# the last step, because a chain re-entered after its end asks for one more).
TUTORIAL_CHAINS = [("#TutorStep", 21), ("#AppleTutorStep", 11),
                   ("#EnergyTutorStep", 7), ("#BonfireTutorStep", 11),
                   ("#HuntTutorStep", 7), ("#DinoTutorStep", 9)]

# Content that lives in tables other than items and recipes.
CREATURES = ["Compsognathus", "Litopterna", "Stegosaurus", "Pachycephalosaurus",
             "Pteranodon", "Allosaurus", "Lion", "Plesiosaurus", "Crab"]
CREATURE_FACTS = ["TimeExistence", "Length", "Height", "Weight", "Info"]
RESOURCES = ["SmallStone", "AppleBush", "Bush", "BigStone", "ClayPit",
             "SandPile", "Tree", "BigTree", "CrystalRock", "IronRock"]
QUESTS = {  # quest name -> number of action texts
    "quest_001": 1, "quest_002": 1, "quest_003": 1, "quest_004": 1,
    "quest_005": 1, "quest_006": 1, "quest_007": 1, "quest_tame": 1,
    "quest_house": 3, "quest_leather": 1, "quest_daily_wood": 1,
    "quest_daily_hunt": 1,
}
ACTIVATORS = ["WellDonation", "OldTotem"]
QUEST_EXTRA_KEYS = ["TaskDonate", "TaskReturn"]
DESCRIPTOR_KEYS = ["#GameIconCRYSTAL_EGGInfo", "#GameIconGoldInfo",
                   "#GameIconFistInfo"]
OFFERS = ["offer_watch_ads", "offer_dino_allosaurus", "offer_dino_pteranodon",
          "offer_pachy", "offer_first_purchase", "offer_resources_sp",
          "offer_resources_sp2", "offer_noads", "offer_dividends"]
SHOP_KEYS = ["#ShopStarterHouse", "#ShopStarterHouseDesc", "#ShopTabResources",
             "#ShopTabDinosaurs", "#ShopTabEquipment", "#ShopTabCrystalEggs",
             "#ShopTabCoins", "#ShopTabFeatured", "#PackResources",
             "#PackResourcesDesc", "#PackEquipment", "#PackEquipmentDesc",
             "#PackFeatured", "#PackFeaturedDesc", "#PetPackAllosaurus",
             "#PetPackAllosaurusDesc"]
NEWS = ["news_welcome", "news_dinos"]
QUALITY_LEVELS = ["Low", "Medium", "High"]
DEATH_REASONS = ["Starving", "Wound", "Water", "Poison"]

# Texts used as formats: key -> number of arguments the code passes.
FORMAT_KEYS = {
    "#UseRequiredItem": 1, "#quest_complete": 1, "#NextLevel": 1,
    "#seconds": 1, "#comfortBonusTime": 1, "#ForCraftingNeeds": 1,
    "#ForCraftingNeedsLocked": 1, "#UnlockCraftStationHint": 1,
    "#Unlocked": 1, "#SharePostText": 2, "#ComfortBar": 3, "#StorePrice": 2,
    "#HouseAdRewardIn": 1, "#HouseAdClosesIn": 1,
}
QUEST_PLACEHOLDERS = ("{что}", "{откуда}", "{чем}")

# The start kit of the tutorial: what the first axe is made from.
TUTORIAL_KIT = {"Rope": 1, "Rock": 2, "Stick": 1}

# ---------------------------------------------------------------------------


class Report:
    def __init__(self):
        self.errors = []

    def fail(self, msg):
        self.errors.append(msg)

    def check(self, cond, msg):
        if not cond:
            self.fail(msg)
        return cond


_FIELD = re.compile(r'((?P<e>(?=[,\r\n]+))|"(?P<q>([^"]|"")+)"|(?P<p>[^,\r\n]+)),?')


def split_line(line):
    """Fields of one line, by the game's reader rules."""
    fields = []
    for m in _FIELD.finditer(line):
        if m.group("q") is not None:
            text = m.group("q")
        elif m.group("p") is not None:
            text = m.group("p")
        else:
            text = ""
        fields.append(text.replace('""', '"'))
    return fields


def read_text_table(path, rep):
    """Returns {key: [cells]} of a text table, checking its layout."""
    name = os.path.relpath(path)
    with open(path, "rb") as f:
        raw = f.read()
    rep.check(not raw.startswith(b"\xef\xbb\xbf"), f"{name}: starts with a byte order mark")
    rep.check(b"\r" not in raw, f"{name}: contains carriage returns")
    rep.check(raw.endswith(b"\n"), f"{name}: does not end with a line feed")
    text = raw.decode("utf-8")
    lines = text.split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    rows = {}
    if not rep.check(lines, f"{name}: empty"):
        return rows
    header = split_line(lines[0])
    rep.check(header == HEADER, f"{name}: header is {header}, expected {HEADER}")
    for h in header[1:]:
        rep.check(h in LANGUAGES, f"{name}: header {h!r} is not a language")
    for n, line in enumerate(lines[1:], start=1):
        cells = split_line(line)
        where = f"{name}:{n + 1}"
        if not rep.check(cells and cells[0], f"{where}: row without a key"):
            continue
        key = cells[0]
        if key.startswith("$"):
            continue
        rep.check(key == key.strip(), f"{where}: key {key!r} has surrounding blanks")
        # Every language column must be present: an absent cell is shown as an
        # empty text instead of falling back to the first language.
        rep.check(len(cells) == len(HEADER),
                  f"{where}: {key} has {len(cells)} cells, expected {len(HEADER)}")
        rep.check(all(cells[1:3]), f"{where}: {key} lacks its EN or RU text")
        rep.check('"' not in "".join(cells), f"{where}: {key} holds a double quote")
        rep.check(key not in rows, f"{where}: duplicate key {key}")
        rows.setdefault(key, cells)
    return rows


def parse_xml(path, root_name, rep):
    name = os.path.relpath(path)
    with open(path, "rb") as f:
        raw = f.read()
    rep.check(raw.startswith(b'<?xml version="1.0" encoding="utf-8"?>'),
              f"{name}: missing the XML declaration")
    rep.check(b"\r" not in raw, f"{name}: contains carriage returns")
    root = ET.fromstring(raw)
    rep.check(root.tag == root_name, f"{name}: root is {root.tag}, expected {root_name}")
    return root


def as_bool(v, default=False):
    if v is None:
        return default
    return v in ("true", "1")


def enum_attr(rep, where, el, attr, members, default):
    v = el.get(attr)
    if v is None:
        return default
    rep.check(v in members, f"{where}: {attr}={v!r} is not a member")
    return v


def name_build_type(name):
    for words, build in NAME_BUILD_RULES:
        if any(w in name for w in words):
            return build
    return "delete"


def check_items(root, rep):
    items = []
    props = root.findall("properties")
    rep.check(len(props) == 1, "items: the root needs exactly one properties element")
    gp = props[0] if props else ET.Element("properties")

    for el in root.findall("item_template"):
        where = f"item {el.get('name')!r}"
        it = {
            "id": int(el.get("item_id", "0")),
            "name": el.get("name"),
            "slot": enum_attr(rep, where, el, "slot", SLOTS, "Inventory"),
            "type": enum_attr(rep, where, el, "type", WEAPON_TYPES, "None"),
            "max_stack": int(el.get("max_stack", "0")),
            "durability": int(el.get("durability", "0")),
            "buildSet": el.get("buildSet"),
            "special": as_bool(el.get("special")),
            "stats": {}, "heals": [],
        }
        rep.check(it["name"], f"item id {it['id']}: no name")
        rep.check(-32768 <= it["durability"] <= 32767, f"{where}: durability out of range")
        p = el.find("properties")
        p = p if p is not None else ET.Element("properties")
        it["is_for_building"] = as_bool(p.get("is_for_building"))
        it["is_for_use"] = as_bool(p.get("is_for_use"))
        it["build_floor"] = enum_attr(rep, where, p, "build_floor", BUILD_FLOORS, "none")
        spawn = p.get("despawn_spawn", "")
        if spawn:
            rep.check(spawn in DROP_TYPES, f"{where}: despawn_spawn {spawn!r} is not a bag kind")
        it["drops"] = [(d.get("item_name"), int(d.get("amount", "-1"))) for d in p.findall("drop_item")]
        for st in el.findall("stats/stat"):
            s = enum_attr(rep, where, st, "name", STATS, None)
            it["stats"][s] = float(st.get("value", "0"))
        for st in el.findall("extra/stat"):
            enum_attr(rep, where, st, "name", STATS, None)
        for h in el.findall("actions/heal"):
            s = enum_attr(rep, where, h, "stat", STATS, None)
            it["heals"].append((s, int(h.get("value", "0"))))
        items.append(it)

    by_name = {}
    by_id = {}
    for it in items:
        rep.check(it["name"] not in by_name, f"duplicate item name {it['name']}")
        rep.check(it["id"] not in by_id, f"duplicate item id {it['id']}")
        by_name.setdefault(it["name"], it)
        by_id.setdefault(it["id"], it)

    # Type lists.
    list_ids = []
    for tl in gp.findall("type_list"):
        lid = enum_attr(rep, "type_list", tl, "id", LIST_IDS, None)
        list_ids.append(lid)
        for piece in tl.get("type", "").split(","):
            piece = piece.strip()
            if piece not in WEAPON_TYPES:
                rep.check(piece in by_name,
                          f"type_list {lid}: {piece!r} is neither an item kind nor an item")
        float(tl.get("k", "0"))
    for lid in LIST_IDS:
        rep.check(list_ids.count(lid) == 1, f"type_list {lid}: expected exactly one")

    # Building sets.
    sets = {}
    for bs in gp.findall("build_set"):
        n = bs.get("name")
        rep.check(n not in sets, f"duplicate build_set {n}")
        sets[n] = bs
        u = bs.get("unlockItemName")
        rep.check(u in by_name, f"build_set {n}: unlock item {u!r} is not an item")
    for it in items:
        if it["buildSet"]:
            rep.check(it["buildSet"] in sets, f"item {it['name']}: unknown buildSet {it['buildSet']}")

    # Comfort sleep buffs: sleep1..sleep5 in table order.
    effects = [e.get("name") for e in gp.findall("effect_template")]
    sleeps = [e for e in effects if e and e.startswith("sleep")]
    rep.check(sleeps == [f"sleep{i}" for i in range(1, 6)],
              f"effect templates: sleep buffs are {sleeps}, expected sleep1..sleep5 in order")
    for e in gp.findall("effect_template"):
        for st in e.findall("stat"):
            enum_attr(rep, f"effect {e.get('name')}", st, "stat", STATS, None)
            if not as_bool(st.get("isMult")):
                continue
            rep.check(float(st.get("value", "0")) > 0, f"effect {e.get('name')}: factor must be positive")

    for it in items:
        n = it["name"]
        rep.check(it["max_stack"] >= 1, f"item {n}: max_stack below 1")
        # A first contribution of magnitude <= 1 multiplies 0, so additive
        # stats must be larger than 1.
        for s, v in it["stats"].items():
            rep.check(abs(v) > 1, f"item {n}: stat {s}={v} would act as a factor")
        if it["type"] == "Bow":
            rep.check(it["stats"].get("ATTACK_SPEED", 0) > 1, f"item {n}: a bow needs ATTACK_SPEED in ms")
            rep.check(it["slot"] == "BothArm", f"item {n}: a bow is held in both hands")
        if it["heals"] or it["type"] == "Food":
            rep.check(it["is_for_use"], f"item {n}: food must be usable")
        for d, _ in it["drops"]:
            rep.check(d in by_name, f"item {n}: drop {d!r} is not an item")
        # Animation class comes from the name.
        if it["type"] == "Lanc\u0435":
            rep.check("Pike" in n and it["slot"] == "BothArm", f"item {n}: spears are named ...Pike and held in both hands")
        if it["type"] == "\u0421lub":
            rep.check("Hammer" in n or "Sword" in n, f"item {n}: a club animates only when named ...Hammer")
        if it["type"] == "Axe":
            rep.check("Axe" in n, f"item {n}: axes are named ...Axe")
        if it["type"] == "Pick":
            rep.check("Kirk" in n, f"item {n}: pickaxes are named ...Kirk")
        if it["type"] == "Sword":
            rep.check("Sword" in n, f"item {n}: swords are named ...Sword")
        # Building pieces.
        if it["type"].startswith("Buildings"):
            rep.check(it["is_for_building"], f"item {n}: building kinds must be is_for_building")
        if it["is_for_building"]:
            rep.check(it["slot"] == "Inventory", f"item {n}: building pieces are not worn")
            if it["build_floor"] == "none":
                rep.check(name_build_type(n) != "delete",
                          f"item {n}: no build_floor and no name rule: it would open delete mode")
        elif any(w in n for w in BUILD_WORDS):
            rep.fail(f"item {n}: name holds a building word but the item is not a building piece")

    return items, by_name, by_id


def check_recipes(root, by_name, rep):
    recipes = {}
    for el in root.findall("recipe_template"):
        n = el.get("name")
        where = f"recipe {n!r}"
        rep.check(n in by_name, f"{where}: product is not an item")
        rep.check(n not in recipes, f"{where}: second recipe for the same product")
        tab = el.get("type_tabs")
        rep.check(tab in CRAFT_TABS, f"{where}: tab {tab!r} is not listed anywhere")
        place = el.get("craft_place", "")
        if place:
            rep.check(place in by_name and by_name[place]["is_for_building"],
                      f"{where}: station {place!r} is not a placeable item")
        sb = enum_attr(rep, where, el, "stationBlocker", STATION_BLOCKERS, "no")
        enum_attr(rep, where, el, "resourceBlocker", RESOURCE_BLOCKERS, "no")
        enum_attr(rep, where, el, "hideType", HIDE_TYPES, "no")
        if sb in ("onCraftStation", "onCraftStationUnlocked"):
            rep.check(place, f"{where}: station blocker without a station")
        ib = el.get("itemBlocker")
        if ib:
            rep.check(ib in by_name, f"{where}: item blocker {ib!r} is not an item")
        count = int(el.get("product_item_count", "1"))
        rep.check(count >= 1, f"{where}: yields nothing")
        ings = {}
        for ing in el.findall("ingredient"):
            i = ing.get("item_name")
            c = int(ing.get("item_count", "0"))
            rep.check(i in by_name, f"{where}: ingredient {i!r} is not an item")
            rep.check(c >= 1, f"{where}: ingredient {i} count below 1")
            rep.check(i != n, f"{where}: uses its own product")
            rep.check(i not in ings, f"{where}: ingredient {i} listed twice")
            ings[i] = c
        rep.check(ings, f"{where}: no ingredients")
        if n in by_name and ings:
            rep.check(count <= by_name[n]["max_stack"], f"{where}: yields more than one stack holds")
        recipes.setdefault(n, {"tab": tab, "place": place, "ings": ings, "sb": sb})
    return recipes


def check_rules(by_name, by_id, recipes, rep):
    """Names and ids that game rules single out."""
    def item(n):
        return by_name.get(n) if rep.check(n in by_name, f"required item {n} is missing") else None

    for n in ["Apple", "StoneAxe", "StoneKirk", "WoodSword", "Rope", "Rock", "Stick", "Leaf",
              "Firecamp", "Oven", "Torch", "WallInteriorTorch", "Wood", "Berries",
              "CrystallSword", "CompsognathusEgg"]:
        item(n)

    a = by_id.get(28)
    rep.check(a and a["name"] == "Apple" and a["type"] == "Food" and a["is_for_use"],
              "item id 28 must be the usable food Apple")
    ax = by_id.get(1001000)
    rep.check(ax and ax["name"] == "StoneAxe" and ax["type"] == "Axe" and ax["slot"] == "RightArm"
              and ax["max_stack"] == 1, "item id 1001000 must be StoneAxe (Axe, RightArm, max_stack 1)")

    r = recipes.get("StoneAxe")
    if rep.check(r, "StoneAxe needs a recipe"):
        rep.check(r["place"] == "" and r["tab"] == "Weapon", "StoneAxe is crafted by hand on the Weapon tab")
        for i, c in r["ings"].items():
            rep.check(TUTORIAL_KIT.get(i, 0) >= c, f"StoneAxe needs {c} {i}, more than the start kit holds")
    r = recipes.get("Rope")
    if rep.check(r, "Rope needs a recipe"):
        rep.check(r["place"] == "" and r["tab"] == CRAFT_TABS[0], "Rope is crafted by hand on the first tab")
        rep.check(0 < r["ings"].get("Leaf", 0) <= 5, "Rope must be made from at most 5 leaves")

    for n, tab in [("Firecamp", "Other"), ("Oven", "Other")]:
        it = by_name.get(n)
        if it:
            rep.check(it["is_for_building"] and it["build_floor"] != "none",
                      f"{n} is a building piece with an explicit build_floor")
        rr = recipes.get(n)
        if rep.check(rr, f"{n} needs a recipe"):
            rep.check(rr["place"] == "" and rr["tab"] == tab, f"{n} is crafted by hand on the {tab} tab")
    fc = by_name.get("Firecamp")
    if fc:
        rep.check(fc["type"] == "BuildingsOther", "Firecamp is of kind BuildingsOther")
    t = by_name.get("Torch")
    if t:
        rep.check(t["slot"] == "LeftArm" and t["type"] == "Special", "Torch is a Special item for the left hand")
    egg = by_name.get("CompsognathusEgg")
    if egg:
        rep.check(egg["type"] == "Egg" and egg["max_stack"] >= 100, "CompsognathusEgg is an egg stacking to 100")

    # Building-set achievements look at these ids.
    for base in (2000100, 2000200, 2000400, 2000600):
        rep.check(base in by_id, f"building id {base} is missing")
        rep.check(any(base + k in by_id for k in (5, 6, 7)), f"no building id in {base + 5}..{base + 7}")
        rep.check(base + 8 in by_id, f"building id {base + 8} is missing")
        for k in (0, 5, 6, 7, 8):
            if base + k in by_id:
                rep.check(by_id[base + k]["is_for_building"], f"item id {base + k} must be a building piece")

    # Everything that has a recipe must be reachable by hand or at a station
    # that itself has a recipe.
    for n, rr in recipes.items():
        if rr["place"]:
            rep.check(rr["place"] in recipes, f"recipe {n}: its station {rr['place']} cannot be crafted")


def required_keys(items, sets):
    loc = set(CODE_KEYS)
    for prefix, top in TUTORIAL_CHAINS:
        loc.update(f"{prefix}{i}" for i in range(1, top + 1))
    loc.update("#ItemType_" + t for t in WEAPON_TYPES)
    loc.update("#Stat_" + s for s in STATS)
    loc.update("#Slot_" + s for s in SLOTS if s != "Inventory")
    for c in CURRENCIES:
        loc.update(["#Currency" + c, "#Currency" + c + "Description"])
    loc.update("#deathReason" + r for r in DEATH_REASONS)
    loc.update(f"#DinoStance{i}" for i in range(3))
    loc.update("#Quality" + q for q in QUALITY_LEVELS)
    for it in items:
        loc.update([f"#GameIcon{it['name']}Info", f"#GameIcon{it['name']}Info2"])
    loc.update("#" + s for s in sets)
    loc.update("#" + c for c in CREATURES)
    for r in RESOURCES:
        loc.update(["#" + r, f"#GameIcon{r}Info"])
    loc.update(f"#GameIcon{a}Info" for a in ACTIVATORS)
    loc.update(DESCRIPTOR_KEYS)
    loc.update(f"#{o}_text" for o in OFFERS)
    loc.update(SHOP_KEYS)

    quest = set(QUEST_EXTRA_KEYS)
    for q, n in QUESTS.items():
        quest.update([q, f"#{q}_desc"] + [f"#{q}_task{i}" for i in range(1, n + 1)])
    for a in ACTIVATORS:
        quest.update([a, "desc" + a])

    dino = {f"#{c}{f}" for c in CREATURES for f in CREATURE_FACTS}
    news = set()
    for n in NEWS:
        news.update([n, n + "_title", n + "_text"])
    return loc, quest, dino, news


QUEST_ACTIONS = ["get", "use", "spend", "destruction", "implement", "accustom", "call_pet",
                 "ressurect", "button_action", "time", "return"]
# Quests the game names in its code.
QUEST_NAMES = ["quest_001", "quest_002", "quest_003", "quest_006", "quest_007"]
XSI_TYPE = "{http://www.w3.org/2001/XMLSchema-instance}type"


def check_quests(root, by_name, creatures, quest_texts, rep):
    """The quest table: unique names, the named quests, known kinds, and every item, creature,
    quest and text it names present."""
    names = []
    for group in root.findall("incindent_lists"):
        for q in group.findall("incendent"):
            n = q.get("name", "")
            rep.check(n not in names, f"quest {n}: the name is used twice")
            names.append(n)
    for n in QUEST_NAMES:
        rep.check(n in names, f"quest table: {n} is missing")
    for group in root.findall("incindent_lists"):
        for q in group.findall("incendent"):
            n = q.get("name", "")
            rep.check(n in quest_texts, f"quest {n}: no caption text")
            desc = q.find("quest/properties")
            if desc is not None:
                rep.check(desc.get("description") in quest_texts, f"quest {n}: no description text")
            for cond in q.findall("start") + q.findall("complete"):
                for a in cond.findall("action"):
                    kind = a.get(XSI_TYPE)
                    rep.check(kind in QUEST_ACTIONS, f"quest {n}: action kind {kind!r}")
                    d = a.get("desc")
                    if d:
                        rep.check(d in quest_texts, f"quest {n}: no text {d}")
                    for w in a.findall("what"):
                        wk, wn = w.get(XSI_TYPE), w.get("name", "")
                        if not wn:
                            continue
                        if wk == "what_item":
                            rep.check(wn in by_name, f"quest {n}: {wn} is no item")
                        elif wk == "what_dino":
                            rep.check(wn in creatures, f"quest {n}: {wn} is no creature")
                        elif wk == "what_incendent":
                            rep.check(wn in names, f"quest {n}: {wn} is no quest")
            for good in q.findall("aftermath/aftermath_item/add_item"):
                rep.check(good.get("name") in by_name, f"quest {n}: reward {good.get('name')} is no item")
            for good in q.findall("aftermath/aftermath_item/add_money"):
                rep.check(good.get("currency") in CURRENCIES, f"quest {n}: reward currency {good.get('currency')}")
    return names


def check_layouts(ui, rep):
    """Every shipped layout must load as the game loads it: a strict parse, no document type."""
    names = sorted(n for n in os.listdir(ui) if n.endswith(".xml")) if os.path.isdir(ui) else []
    rep.check(names, f"{os.path.relpath(ui)}: no layouts")
    for n in names:
        where = os.path.relpath(os.path.join(ui, n))
        with open(os.path.join(ui, n), "rb") as f:
            raw = f.read()
        if b"<!DOCTYPE" in raw:
            rep.fail(f"{where}: a document type declaration is not accepted")
            continue
        try:
            root = ET.fromstring(raw)
        except ET.ParseError as e:
            rep.fail(f"{where}: does not load: {e}")
            continue
        objects = root.findall("Object")
        rep.check(root.tag == "Layout" and len(objects) == 1,
                  f"{where}: expected <Layout> holding exactly one <Object>")
    return len(names)


def check_formats(tables, rep):
    placeholder = re.compile(r"\{[^{}]*\}")
    for tname, rows in tables.items():
        for key, cells in rows.items():
            for lang, text in zip(HEADER[1:], cells[1:]):
                if not text:
                    continue
                found = placeholder.findall(text)
                stray = placeholder.sub("", text)
                rep.check("{" not in stray and "}" not in stray, f"{tname} {key} [{lang}]: unbalanced braces")
                if key in FORMAT_KEYS:
                    want = {"{%d}" % i for i in range(FORMAT_KEYS[key])}
                    rep.check(set(found) == want, f"{tname} {key} [{lang}]: needs exactly {sorted(want)}")
                elif tname == "Quest":
                    for f in found:
                        rep.check(f in QUEST_PLACEHOLDERS, f"{tname} {key} [{lang}]: unknown placeholder {f}")
                else:
                    rep.check(not found, f"{tname} {key} [{lang}]: placeholder in a plain text")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--assets", default=os.path.join(here, "..", "assets"))
    ap.add_argument("--key-list", help="Markdown list of keys that must all be present")
    args = ap.parse_args()
    rep = Report()
    data = os.path.join(args.assets, "data")

    items_root = parse_xml(os.path.join(data, "items.xml"), "item_templates", rep)
    items, by_name, by_id = check_items(items_root, rep)
    recipes_root = parse_xml(os.path.join(data, "recipes.xml"), "recipe_templates", rep)
    recipes = check_recipes(recipes_root, by_name, rep)
    check_rules(by_name, by_id, recipes, rep)

    tables = {}
    for t in ("Localization", "Quest", "DinoBase", "News"):
        tables[t] = read_text_table(os.path.join(data, "system", t + ".csv"), rep)
    # Localization and Quest fill one dictionary; a key in both is shadowed.
    for k in sorted(set(tables["Localization"]) & set(tables["Quest"])):
        rep.fail(f"key {k} is in both Localization and Quest")
    check_formats(tables, rep)

    sets = [bs.get("name") for bs in items_root.findall("properties/build_set")]
    loc, quest, dino, news = required_keys(items, sets)
    for tname, want in (("Localization", loc), ("Quest", quest), ("DinoBase", dino), ("News", news)):
        for k in sorted(want - set(tables[tname])):
            rep.fail(f"{tname}: missing key {k}")

    npcs = parse_xml(os.path.join(data, "npcs.xml"), "npc_templates", rep)
    creatures = {t.get("name") for t in npcs.iter("npc_template")}
    quests_root = parse_xml(os.path.join(data, "incendent.xml"), "incindent_collections", rep)
    quests = check_quests(quests_root, by_name, creatures, set(tables["Quest"]), rep)
    layouts = check_layouts(os.path.join(args.assets, "ui"), rep)

    if args.key_list:
        present = set().union(*(set(r) for r in tables.values()))
        with open(args.key_list, encoding="utf-8") as f:
            listed = re.findall(r"^- `([^`]+)`", f.read(), re.M)
        for k in listed:
            rep.check(k in present, f"listed key {k} is in no text table")

    for e in rep.errors:
        print("error:", e)
    n = sum(len(r) for r in tables.values())
    print(f"{len(items)} items, {len(recipes)} recipes, {len(quests)} quests, {n} text keys, {layouts} layouts: "
          + ("ok" if not rep.errors else f"{len(rep.errors)} errors"))
    return 1 if rep.errors else 0


if __name__ == "__main__":
    sys.exit(main())
