#!/usr/bin/env python3
"""Synthesises the game's interface sounds, effects and music loops as 16-bit mono WAV files.

Usage: gen_sounds.py OUTPUT_DIR

Everything is made from sine, square and noise voices with simple envelopes; the noise comes
from a fixed-seed generator, so every build writes the same bytes.
"""
import math
import os
import random
import struct
import sys
import wave

RATE = 22050


def env(i, n, attack=0.005, release=0.05):
    t = i / RATE
    left = (n - i) / RATE
    a = min(1.0, t / attack) if attack > 0 else 1.0
    r = min(1.0, left / release) if release > 0 else 1.0
    return a * r


def tone(freq, seconds, vol=0.5, shape="sine", attack=0.005, release=0.05, decay=0.0):
    n = int(seconds * RATE)
    out = []
    for i in range(n):
        t = i / RATE
        ph = (freq * t) % 1.0
        if shape == "sine":
            s = math.sin(2 * math.pi * ph)
        elif shape == "square":
            s = 1.0 if ph < 0.5 else -1.0
        else:  # triangle
            s = 4 * abs(ph - 0.5) - 1
        d = math.exp(-decay * t) if decay else 1.0
        out.append(s * vol * d * env(i, n, attack, release))
    return out


def noise(seconds, vol, seed, decay=0.0, lowpass=0.0, attack=0.005, release=0.05):
    rng = random.Random(seed)
    n = int(seconds * RATE)
    out, prev = [], 0.0
    for i in range(n):
        s = rng.uniform(-1, 1)
        if lowpass:
            prev += lowpass * (s - prev)
            s = prev
        d = math.exp(-decay * i / RATE) if decay else 1.0
        out.append(s * vol * d * env(i, n, attack, release))
    return out


def mix(*tracks):
    n = max(len(t) for t in tracks)
    return [sum(t[i] for t in tracks if i < len(t)) for i in range(n)]


def seq(*parts):
    out = []
    for p in parts:
        out.extend(p)
    return out


def silence(seconds):
    return [0.0] * int(seconds * RATE)


def click(freq, seconds=0.04, vol=0.6):
    return tone(freq, seconds, vol, "sine", 0.001, 0.02, decay=60)


def arpeggio(freqs, step, vol=0.35, shape="square"):
    return seq(*[tone(f, step, vol, shape, 0.005, 0.04) for f in freqs])


def loop_music(notes, bass, beat, bars, seed, vol=0.22):
    """A looping tune: a melody over a bass line, with a soft noise hat on every beat."""
    melody = seq(*[tone(f, beat, vol, "triangle", 0.01, 0.05) if f else silence(beat) for f in notes])
    low = seq(*[tone(f, beat * 2, vol * 0.8, "sine", 0.02, 0.1) for f in bass])
    hats = seq(*[seq(noise(0.03, 0.05, seed + k, decay=80), silence(beat - 0.03)) for k in range(len(notes))])
    one = mix(melody, low, hats)
    return one * bars


NOTE = {n: 440.0 * 2 ** ((i - 9) / 12) for i, n in enumerate(
    ["C4", "C#4", "D4", "D#4", "E4", "F4", "F#4", "G4", "G#4", "A4", "A#4", "B4"])}
NOTE.update({k.replace("4", "5"): v * 2 for k, v in list(NOTE.items())})
NOTE.update({k.replace("4", "3"): v / 2 for k, v in list(NOTE.items()) if k.endswith("4")})
NOTE.update({k.replace("4", "2"): v / 4 for k, v in list(NOTE.items()) if k.endswith("4")})
N = NOTE


def sounds():
    s = {}
    # Interface clicks.
    for k, f in enumerate([1200, 900, 1500, 700, 1000], start=1):
        s[f"click{k}"] = click(f)
    s["click_micro"] = click(2000, 0.02, 0.4)
    s["click_after"] = seq(click(900, 0.03), click(1300, 0.03))
    for k, f in enumerate([1100, 1250, 1400], start=1):
        s[f"click_all_{k}"] = click(f)
    # Menu sounds.
    s["take_screenshot"] = mix(noise(0.12, 0.5, 1, decay=30), click(3000, 0.05))
    s["bag_open"] = noise(0.25, 0.4, 2, lowpass=0.2, decay=8)
    s["bag_close"] = noise(0.18, 0.4, 3, lowpass=0.15, decay=14)
    s["build_mode"] = arpeggio([N["C4"], N["G4"], N["C5"]], 0.08)
    s["craft_open"] = mix(tone(N["E5"], 0.25, 0.4, "sine", decay=10), noise(0.1, 0.2, 4, decay=40))
    s["dino_shop_open"] = arpeggio([N["G3"], N["D4"], N["G4"]], 0.09, shape="triangle")
    s["note_open"] = noise(0.3, 0.3, 5, lowpass=0.5, decay=10)
    s["shop_open"] = arpeggio([N["E5"], N["G5"]], 0.07, 0.3, "sine")
    s["background_loop"] = loop_music([N["A4"], 0, N["E5"], 0], [N["A2"], N["E3"]], 0.4, 2, 10, 0.15)
    s["crackling"] = seq(*[noise(0.03, 0.6, 20 + k, decay=90) + silence(0.05 + 0.02 * (k % 3)) for k in range(8)])
    s["fanfare_start"] = arpeggio([N["C4"], N["E4"], N["G4"], N["C5"]], 0.12)
    s["fanfare_end"] = seq(arpeggio([N["G4"], N["C5"]], 0.1), tone(N["E5"], 0.5, 0.35, "square", release=0.3))
    s["prize_1"] = arpeggio([N["C5"], N["E5"], N["G5"]], 0.06, 0.3, "sine")
    s["prize_2"] = arpeggio([N["D5"], N["F#4"] * 2, N["A4"] * 2], 0.06, 0.3, "sine")
    # World effects.
    for k in range(1, 4):
        s[f"footstep_{k}"] = noise(0.09, 0.5, 30 + k, lowpass=0.1 + 0.05 * k, decay=35)
    s["hit_1"] = mix(noise(0.15, 0.6, 40, decay=30), tone(120, 0.15, 0.5, decay=25))
    s["hit_2"] = mix(noise(0.2, 0.5, 41, lowpass=0.3, decay=20), tone(90, 0.2, 0.5, decay=20))
    s["ambient_wind_loop"] = noise(4.0, 0.25, 50, lowpass=0.03, attack=0.0, release=0.0)
    s["ambient_sea_loop"] = [x * (0.6 + 0.4 * math.sin(2 * math.pi * 0.25 * i / RATE))
                             for i, x in enumerate(noise(4.0, 0.3, 51, lowpass=0.08, attack=0.0, release=0.0))]
    s["rain_loop"] = mix(noise(4.0, 0.35, 52, lowpass=0.35, attack=0.0, release=0.0),
                         noise(4.0, 0.15, 53, lowpass=0.05, attack=0.0, release=0.0))
    # The player: item handling, eating, hurt, swings and hits, equipping, moving and swimming.
    s["craft_1"] = seq(noise(0.06, 0.5, 140, lowpass=0.3, decay=40), silence(0.05), noise(0.06, 0.5, 141, decay=40))
    s["craft_2"] = seq(click(700, 0.05), silence(0.06), click(820, 0.05), silence(0.06), click(760, 0.05))
    s["drop_item"] = mix(noise(0.18, 0.45, 142, lowpass=0.1, decay=18), tone(160, 0.15, 0.3, decay=25))
    s["take_item"] = arpeggio([N["G4"], N["D5"]], 0.05, 0.25, "sine")
    s["delete_item"] = mix(noise(0.3, 0.4, 143, lowpass=0.4, decay=10), tone(200, 0.25, 0.2, "triangle", decay=9))
    s["break_item"] = seq(noise(0.05, 0.7, 144, decay=50), noise(0.2, 0.5, 145, lowpass=0.6, decay=14))
    s["buy_item"] = arpeggio([N["C5"], N["G5"], N["C5"] * 2], 0.05, 0.3, "sine")
    s["eat_item"] = seq(*[noise(0.05, 0.35, 146 + k, lowpass=0.5, decay=40) + silence(0.07) for k in range(3)])
    s["player_death"] = seq(tone(330, 0.25, 0.35, "triangle", decay=3), tone(247, 0.3, 0.35, "triangle", decay=3),
                            tone(165, 0.6, 0.35, "triangle", decay=2))
    s["horseback"] = seq(noise(0.08, 0.45, 150, lowpass=0.08, decay=30), silence(0.06),
                         noise(0.1, 0.5, 151, lowpass=0.06, decay=25))
    s["foot"] = noise(0.12, 0.45, 152, lowpass=0.1, decay=30)
    s["set_building"] = mix(noise(0.2, 0.55, 153, lowpass=0.15, decay=16), tone(110, 0.2, 0.4, decay=16))
    s["eating_dino"] = seq(*[noise(0.07, 0.4, 154 + k, lowpass=0.4, decay=35) + silence(0.06) for k in range(4)])
    for k, f in enumerate([N["C5"], N["E5"], N["G5"]]):
        s[f"pet_stance_{k}"] = tone(f, 0.15, 0.3, "sine", decay=10)
    for k in range(1, 3):
        s[f"hurt_{k}"] = mix(noise(0.16, 0.4, 160 + k, lowpass=0.3, decay=18), tone(240 - 30 * k, 0.16, 0.35, decay=14))
    s["hurt_heavy"] = mix(noise(0.3, 0.55, 163, lowpass=0.25, decay=9), tone(150, 0.3, 0.45, "square", decay=9))
    s["hurt_hunger"] = tone(120, 0.4, 0.35, "sine", attack=0.08, release=0.2)
    s["hurt_underwater"] = mix(noise(0.3, 0.35, 164, lowpass=0.04, decay=8), tone(90, 0.3, 0.3, decay=8))
    s["swim_down"] = noise(0.5, 0.45, 165, lowpass=0.06, attack=0.05, release=0.2)
    s["resources_take"] = arpeggio([N["E5"], N["A4"] * 2], 0.05, 0.25, "sine")
    s["hit_tree"] = mix(noise(0.14, 0.55, 166, lowpass=0.15, decay=28), tone(180, 0.12, 0.45, "triangle", decay=30))
    s["hit_other_tree"] = mix(noise(0.12, 0.45, 167, lowpass=0.25, decay=32), tone(230, 0.1, 0.3, decay=35))
    s["hit_stone"] = mix(noise(0.1, 0.6, 168, decay=40), tone(900, 0.08, 0.3, "square", decay=45))
    s["hit_other_stone"] = mix(noise(0.1, 0.5, 169, lowpass=0.6, decay=40), tone(600, 0.07, 0.25, decay=50))
    for k in range(1, 3):
        s[f"swing_hand_{k}"] = noise(0.12, 0.35, 170 + k, lowpass=0.2, attack=0.03, decay=20)
        s[f"swing_sword_{k}"] = noise(0.18, 0.4, 172 + k, lowpass=0.5, attack=0.04, decay=14)
        s[f"swing_spear_{k}"] = noise(0.22, 0.4, 174 + k, lowpass=0.35, attack=0.06, decay=12)
        s[f"shot_bow_{k}"] = mix(tone(330 + 40 * k, 0.12, 0.35, "triangle", decay=30), noise(0.2, 0.3, 176 + k, decay=15))
    s["swing_water"] = noise(0.35, 0.4, 178, lowpass=0.05, attack=0.05, decay=6)
    s["effort_light"] = tone(220, 0.12, 0.25, "triangle", attack=0.02, decay=18)
    s["effort_medium"] = tone(190, 0.16, 0.3, "triangle", attack=0.02, decay=14)
    s["effort_heavy"] = tone(160, 0.22, 0.35, "triangle", attack=0.03, decay=10)
    s["hit_animal_weapon"] = mix(noise(0.15, 0.6, 179, lowpass=0.3, decay=25), tone(140, 0.15, 0.45, decay=25))
    s["hit_animal_hand"] = mix(noise(0.12, 0.5, 180, lowpass=0.12, decay=30), tone(100, 0.12, 0.4, decay=30))
    s["equip_armor"] = noise(0.25, 0.35, 181, lowpass=0.2, attack=0.03, decay=10)
    s["equip_arrow"] = seq(*[click(1800 + 150 * k, 0.03, 0.3) + silence(0.03) for k in range(3)])
    s["equip_axe"] = mix(noise(0.12, 0.4, 182, lowpass=0.3, decay=25), tone(420, 0.12, 0.25, "square", decay=30))
    s["equip_spear"] = mix(noise(0.16, 0.35, 183, lowpass=0.25, decay=20), tone(300, 0.14, 0.25, decay=25))
    s["equip_sword"] = mix(noise(0.25, 0.3, 184, lowpass=0.6, attack=0.05, decay=10), tone(1400, 0.25, 0.15, decay=10))
    s["equip_torch"] = mix(noise(0.35, 0.35, 185, lowpass=0.3, attack=0.1, decay=6), tone(200, 0.2, 0.15, decay=12))
    s["jump"] = noise(0.12, 0.35, 186, lowpass=0.12, decay=25)
    s["land"] = mix(noise(0.14, 0.5, 187, lowpass=0.06, decay=28), tone(70, 0.12, 0.4, decay=30))
    for k in range(1, 3):
        s[f"swim_under_{k}"] = noise(0.6, 0.3, 188 + k, lowpass=0.03 + 0.01 * k, attack=0.1, release=0.3)
        s[f"swim_surface_{k}"] = noise(0.35, 0.35, 190 + k, lowpass=0.2 + 0.05 * k, attack=0.05, release=0.15)
    # Creatures: the clips are pitched per creature at play time, small ones higher.
    s["dino_attack"] = mix(noise(0.35, 0.45, 120, lowpass=0.25, decay=6), tone(140, 0.35, 0.4, "square", decay=7))
    s["dino_stand"] = mix(noise(0.6, 0.2, 121, lowpass=0.06, decay=3), tone(95, 0.6, 0.25, "sine", decay=3))
    s["dino_death"] = seq(mix(noise(0.5, 0.4, 122, lowpass=0.15, decay=3), tone(110, 0.5, 0.35, "triangle", decay=2)),
                          tone(70, 0.6, 0.3, "sine", decay=4))
    s["dino_wings"] = seq(*[noise(0.09, 0.35, 123 + k, lowpass=0.3, decay=25) + silence(0.05) for k in range(3)])
    s["dino_step"] = mix(noise(0.12, 0.5, 127, lowpass=0.05, decay=30), tone(55, 0.12, 0.4, "sine", decay=30))
    s["dino_find"] = seq(tone(220, 0.12, 0.3, "triangle", decay=8), tone(260, 0.16, 0.3, "triangle", decay=8))
    s["dino_damage"] = mix(noise(0.25, 0.5, 128, lowpass=0.4, decay=12), tone(180, 0.25, 0.35, "square", decay=10))
    s["dino_eat"] = seq(*[noise(0.06, 0.3, 129 + k, lowpass=0.5, decay=40) + silence(0.08) for k in range(4)])
    s["dino_roar"] = mix(noise(1.2, 0.45, 133, lowpass=0.12, attack=0.15, release=0.4),
                         tone(82, 1.2, 0.4, "square", attack=0.15, release=0.4),
                         tone(123, 1.2, 0.2, "triangle", attack=0.2, release=0.4))
    # Music loops.
    s["music_menu"] = loop_music([N["C5"], N["E5"], N["G5"], N["E5"], N["F5"], N["A4"] * 2, N["G5"], 0],
                                 [N["C3"], N["A2"], N["F2"], N["G2"]], 0.35, 2, 60)
    s["music_battle_search"] = loop_music([N["E4"], N["E4"], N["G4"], N["E4"]] * 2,
                                          [N["E2"], N["E2"], N["C3"], N["D3"]], 0.2, 3, 70)
    s["music_island_1"] = loop_music([N["D5"], 0, N["A4"], N["F#4"], N["G4"], 0, N["A4"], 0],
                                     [N["D3"], N["G2"], N["A2"], N["D3"]], 0.45, 2, 80, 0.18)
    s["music_island_2"] = loop_music([N["G4"], N["B4"], N["D5"], 0, N["C5"], N["B4"], N["A4"], 0],
                                     [N["G2"], N["C3"], N["D3"], N["G2"]], 0.5, 2, 90, 0.18)
    s["music_battle_1"] = loop_music([N["A4"], N["A4"], N["C5"], N["A4"], N["D5"], N["C5"], N["B4"], N["G4"]],
                                     [N["A2"], N["A2"], N["F2"], N["E2"]], 0.18, 4, 100, 0.25)
    s["music_battle_2"] = loop_music([N["D5"], N["F5"], N["D5"], N["A4"]] * 2,
                                     [N["D3"], N["A2"], N["A#4"] / 4, N["A2"]], 0.2, 4, 110, 0.25)
    return s


def write(path, samples):
    frames = b"".join(struct.pack("<h", max(-32767, min(32767, int(x * 32767)))) for x in samples)
    tmp = path + ".tmp"
    with wave.open(tmp, "wb") as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(frames)
    os.replace(tmp, path)


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: gen_sounds.py OUTPUT_DIR")
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    made = sounds()
    for name, samples in made.items():
        write(os.path.join(out, name + ".wav"), samples)
    with open(os.path.join(out, "sounds.stamp"), "w") as f:
        f.write("\n".join(sorted(made)) + "\n")


if __name__ == "__main__":
    main()
