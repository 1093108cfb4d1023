#!/usr/bin/env python3
"""Draws one icon per item of the item table into <out>/<name>.png: a picture of the item itself.

Held items are drawn from their own low-poly models (tools/make_item_models.py), armour from the
pieces the character wears, building pieces from the parts the game builds them of, and the
materials, food and eggs from small shapes of their own (tools/icon_shapes.py). Every icon is
rendered by tools/icon_render.py with one camera and one light, on a transparent ground with a
thin dark outline. Also draws "ItemType_<kind>" for every kind of held tool, the picture a
message shows when a tool of that kind is wanted, and the wallet's currency pictures.
Standard library only, deterministic; run by the build (see cmake/ItemIcons.cmake)."""

import argparse
import os
import sys
import xml.etree.ElementTree as ET

# The build runs this from the source tree: its helper modules leave no compiled copies there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import icon_buildings  # noqa: E402
import icon_render  # noqa: E402
import icon_shapes  # noqa: E402
import make_item_models as models  # noqa: E402

SIZE = 64

# How a held item is turned to the camera: long tools lie across the picture, grip at the lower
# left, their heads in profile; the shield shows its face.
TOOL_VIEW = dict(yaw=-115, pitch=12, roll=-45)
HELD_VIEWS = {"Hand": dict(yaw=60, pitch=15), "Bow": dict(yaw=-105, pitch=10, roll=-45)}

ARMOUR_KINDS = {"Helmet", "Armor", "Pants", "Boots"}


def held(name, kind):
    shape = icon_shapes.from_model(models.BUILDERS[kind](name))
    if kind == "Special":  # the torch burns
        shape.add(icon_shapes.flame((0, 0.4, 0), 0.11))
    return shape, HELD_VIEWS.get(kind, TOOL_VIEW)


def armour(name, kind):
    pieces = models.armour_pieces()
    colour = next((c for word, c in models.ARMOUR_COLOURS.items() if word in name), models.ARMOUR_COLOURS["Leather"])
    main = tuple(int(round(v * 255)) for v in colour)
    trim = icon_shapes.shade_of(main, 0.72)
    s = icon_shapes.Shape()
    if kind == "Helmet":
        s.add(pieces["Helmet"])
        view = dict(yaw=35, pitch=22)
    elif kind == "Armor":
        s.add(pieces["Tunic"])
        s.prism(0.02, 0.08, 0.215, 0.215, 8, trim, cap=False)  # the belt
        for side in (-1, 1):
            sleeve = icon_shapes.Shape()
            sleeve.prism(-0.2, 0.0, 0.07, 0.08, 6, main)
            s.add(sleeve.moved((side * 0.24, 0.48, 0), rotate_z=side * 35))
        view = dict(yaw=20, pitch=15)
    elif kind == "Pants":
        for side in (-1, 1):
            s.add(pieces["Trouser"].moved((side * 0.09, 0, 0), rotate_z=side * 4))
        s.prism(-0.06, 0.02, 0.17, 0.17, 8, trim)  # the waistband
        view = dict(yaw=20, pitch=12)
    else:
        for side in (-1, 1):
            s.add(pieces["Boot"].turned(side * 8).moved((side * 0.11, 0, side * 0.04)))
        view = dict(yaw=40, pitch=25)
    recoloured = icon_shapes.Shape()
    cloth = models.INDEX["cloth"]
    recoloured.faces = [(c, main if colour == cloth else icon_shapes.rgb(colour)) for c, colour in s.faces]
    return recoloured, view


def picture(item):
    """The shape and view of one item of the table, or None when nothing shows it."""
    name, slot, kind = item.get("name"), item.get("slot"), models.kind_of(item.get("type", ""))
    if slot in models.HAND_SLOTS and kind in models.BUILDERS:
        return held(name, kind)
    if kind in ARMOUR_KINDS:
        return armour(name, kind)
    if kind.startswith("Buildings"):
        return icon_buildings.piece(name)
    if kind == "Egg" and name.endswith("Egg"):
        return icon_shapes.egg(name[:-len("Egg")])
    if name in icon_shapes.MATERIALS:
        return icon_shapes.MATERIALS[name]()
    return None


def draw(shape_and_view):
    shape, view = shape_and_view
    return icon_render.render(shape.faces, SIZE, **view)


def write(folder, name, pixels):
    with open(os.path.join(folder, name + ".png"), "wb") as f:
        f.write(icon_render.png(pixels, SIZE))


def main():
    ap = argparse.ArgumentParser(description=__doc__)
    ap.add_argument("--items", required=True, help="the item table (data/items.xml)")
    ap.add_argument("--out", required=True, help="folder that receives <name>.png")
    ap.add_argument("--currency-out", help="folder that receives the currency pictures")
    ap.add_argument("--stamp", help="file touched when done")
    args = ap.parse_args()

    root = ET.parse(args.items).getroot()
    os.makedirs(args.out, exist_ok=True)
    seen = {}
    tools = {}  # kind as the table writes it -> the first held item of that kind
    for item in root.findall("item_template"):
        name = item.get("name", "")
        if not name or "/" in name or name.startswith("."):
            print(f"make_item_icons: unusable item name {name!r}", file=sys.stderr)
            return 1
        look = picture(item)
        if look is None:
            print(f"make_item_icons: nothing shows {name}: give it a shape in tools/icon_shapes.py",
                  file=sys.stderr)
            return 1
        pixels = draw(look)
        if pixels in seen:
            print(f"make_item_icons: {name} and {seen[pixels]} would share an icon", file=sys.stderr)
            return 1
        seen[pixels] = name
        write(args.out, name, pixels)
        kind = item.get("type", "")
        if item.get("slot") in models.HAND_SLOTS and models.kind_of(kind) != "Hand":
            tools.setdefault(kind, pixels)
    for kind, pixels in tools.items():
        write(args.out, "ItemType_" + kind, pixels)
    if args.currency_out:
        os.makedirs(args.currency_out, exist_ok=True)
        for file, build in icon_shapes.CURRENCIES.items():
            write(args.currency_out, file, draw(build()))
    if args.stamp:
        with open(args.stamp, "w") as f:
            f.write(f"{len(seen)} icons\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
