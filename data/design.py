#!/usr/bin/env python3
"""Writes the game's data files (fighter, 31 enemy kinds, 40 waves) and estimates their difficulty.

  python3 data/design.py            rewrite the data files beside this script
  python3 data/design.py --simulate print the slowest typing speed that clears each stage

The simulation is a rough model of a fight (one correct key every 1/rate seconds, always at the
most dangerous front enemy, special sword used as soon as it can be); the game itself is the judge.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))

# Fighter: max HP, max SP, attack, defence.
PLAYER = (100, 100, 10, 2)

# Enemy kinds, written as design numbers: picture, strikes to defeat it without the special sword,
# damage one attack does to the fighter, attack kind, attack sound, defence, attack interval (frames).
# The files get hit points = strikes x (fighter attack - defence) and attack = damage + fighter defence.
D, I = "DIRECT_ATTACK", "INDIRECT_ATTACK"
DESIGN = [
    # 00-07: stage 1, the home row. Soft and slow; the elder kappa's shell is the first armour.
    ("hitodama_blue", 6, 3, I, "", 0, 720),
    ("hitodama_red", 8, 4, I, "FIRE", 0, 660),
    ("hitodama_gold", 5, 3, I, "LIGHTNING", 0, 360),
    ("kappa", 11, 6, D, "PHYSICAL_M", 1, 660),
    ("kappa_elder", 24, 10, D, "PHYSICAL_M", 4, 600),
    ("karakasa", 8, 4, D, "NOTHING", 0, 480),
    ("karakasa_tattered", 13, 5, D, "NOTHING", 1, 480),
    ("chochin", 10, 5, I, "FIRE", 0, 720),
    # 08-14: stage 2, the top row. Cats are quick, foxes burn, tengu strike from afar.
    ("bakeneko", 10, 6, D, "PHYSICAL_M", 1, 360),
    ("nekomata", 16, 9, D, "PHYSICAL_M", 2, 420),
    ("kitsune", 13, 8, I, "FIRE", 1, 480),
    ("kyubi", 34, 14, I, "FIRE", 3, 480),
    ("karasu_tengu", 11, 8, D, "PHYSICAL_M", 1, 330),
    ("yamabushi_tengu", 18, 11, I, "LIGHTNING", 2, 540),
    ("tengu_lord", 30, 16, I, "LIGHTNING", 4, 480),
    # 15-21: stage 3, the bottom row. Spiders bite, walls are armour, snow is a glass cannon.
    ("tsuchigumo_young", 12, 9, D, "PHYSICAL_M", 2, 420),
    ("tsuchigumo", 24, 18, D, "PHYSICAL_M", 3, 480),
    ("nurikabe", 22, 11, D, "NOTHING", 6, 780),
    ("nurikabe_stone", 26, 10, D, "NOTHING", 7, 900),
    ("yuki_onna", 16, 13, I, "ICE", 2, 480),
    ("yuki_onna_elder", 24, 20, I, "ICE", 3, 480),
    ("tsurara", 4, 9, I, "ICE", 0, 270),
    # 22-30: stage 4, all letters. Oni hit hard, thunder and wind never stop, the serpent ends it.
    ("oni_red", 16, 14, D, "PHYSICAL_M", 2, 420),
    ("oni_blue", 19, 17, D, "PHYSICAL_M", 3, 420),
    ("oni_black", 26, 20, D, "PHYSICAL_M", 6, 480),
    ("oni_chief", 28, 20, D, "PHYSICAL_M", 4, 420),
    ("gashadokuro", 26, 18, I, "NOTHING", 3, 480),
    ("raijin", 20, 19, I, "LIGHTNING", 3, 360),
    ("fujin", 17, 10, I, "", 3, 240),
    ("orochi_head", 20, 14, I, "FIRE", 4, 360),
    ("orochi", 64, 24, I, "FIRE", 7, 420),
]
SCALE_HITS = [1.0, 1.0, 1.0, 1.0]      # per stage, for balance passes
SCALE_INTERVAL = [1.0, 1.3, 1.3, 1.3]  # per stage
SCALE_DAMAGE = [1.0, 0.4, 0.38, 0.4]    # per stage


def stage_of_kind(n):
    return 0 if n < 8 else 1 if n < 15 else 2 if n < 22 else 3


def make_enemies():
    enemies = []
    for n, (pic, hits, damage, kind, sound, defence, interval) in enumerate(DESIGN):
        s = stage_of_kind(n)
        hp = round(hits * SCALE_HITS[s]) * (PLAYER[2] - defence)
        enemies.append((pic, hp, round(damage * SCALE_DAMAGE[s]) + PLAYER[3], kind, sound, defence, round(interval * SCALE_INTERVAL[s])))
    return enemies


ENEMIES = make_enemies()

# Places on the left half whose rings (radius 48, letters 14x20) keep 121 pixels apart and clear
# the frame rate, the fighter, the HP bar and the keyboard guide.
P = {
    "nw": (75, 100), "ne": (200, 100), "w": (75, 225), "e": (200, 225), "s": (137, 350),
    "solo": (150, 210), "hi": (100, 150), "lo": (220, 230), "top": (90, 110), "bottom": (90, 290),
    "boss": (115, 245), "guard_n": (75, 105), "guard_ne": (235, 140), "guard_s": (115, 385),
    "mid_n": (80, 110), "mid_ne": (205, 110), "mid_s": (140, 240),
}

A, B = "AVANT", "BACK"
# Waves: (kind, place, row). Groups 0-19: stages 1-4 in normal mode, five waves each, the fifth a boss.
NORMAL = [
    # Stage 1: wisps, kappa, umbrellas, lanterns.
    [(0, "hi", A), (0, "lo", A)],
    [(5, "mid_n", A), (0, "mid_ne", A), (1, "mid_s", A)],
    [(3, "nw", A), (2, "ne", A), (5, "w", A), (1, "e", B)],
    [(6, "nw", A), (3, "ne", A), (7, "w", B), (2, "e", B)],
    [(4, "boss", A), (7, "guard_n", A), (1, "guard_ne", A), (6, "guard_s", B)],
    # Stage 2: cats, foxes, tengu.
    [(8, "hi", A), (10, "lo", A)],
    [(8, "mid_n", A), (12, "mid_ne", A), (10, "mid_s", A)],
    [(9, "nw", A), (12, "ne", A), (10, "w", B), (13, "e", B)],
    [(13, "nw", A), (9, "ne", A), (8, "w", A), (12, "e", B), (10, "s", B)],
    [(11, "boss", A), (14, "guard_ne", B), (13, "guard_n", B)],
    # Stage 3: spiders, walls, snow.
    [(15, "hi", A), (21, "lo", A), (21, "bottom", B)],
    [(17, "mid_n", A), (15, "mid_ne", A), (19, "mid_s", A)],
    [(16, "nw", A), (21, "ne", A), (19, "w", A), (15, "e", B)],
    [(18, "nw", A), (19, "ne", A), (15, "w", B), (21, "e", B)],
    [(16, "boss", A), (20, "guard_ne", A), (17, "guard_n", B), (21, "guard_s", B)],
    # Stage 4: oni, thunder and wind, the serpent.
    [(22, "hi", A), (23, "lo", A)],
    [(24, "mid_n", A), (28, "mid_ne", A), (22, "mid_s", B)],
    [(27, "nw", A), (28, "ne", A), (23, "w", B), (22, "e", B)],
    [(25, "boss", A), (26, "guard_s", B), (24, "guard_ne", B)],
    [(30, "boss", A), (29, "guard_n", A), (29, "guard_ne", A), (29, "guard_s", B)],
]


def practice_wave(wave, stage, number):
    """Practice mode: the same foes, all in the front row so nobody waits; the boss keeps only its
    front-row guards. Nothing attacks in practice mode, so these waves train reading, not speed."""
    if number == 4:
        return [m for m in wave if m[2] == A]
    return [(kind, place, A) for kind, place, _ in wave]


PRACTICE = [practice_wave(w, i // 5, i % 5) for i, w in enumerate(NORMAL)]


def hits_needed(hp, defence, attack):
    d = attack - defence
    return math.ceil(hp / d) if d > 0 else math.inf


def write_line(f, label, width, value):
    f.write(label.ljust(width - 1)[: width - 1] + ":" + str(value) + "\n")


def write_files():
    os.makedirs(os.path.join(HERE, "player_data"), exist_ok=True)
    os.makedirs(os.path.join(HERE, "enemy_data"), exist_ok=True)
    os.makedirs(os.path.join(HERE, "enemy_group_data"), exist_ok=True)
    with open(os.path.join(HERE, "player_data", "player.txt"), "w", newline="\n") as f:
        for label, value in zip(("max HP", "max SP", "attack", "defence"), PLAYER):
            write_line(f, label, 9, value)
    for n, (pic, hp, atk, kind, sound, dfn, interval) in enumerate(ENEMIES):
        with open(os.path.join(HERE, "enemy_data", "enemy%02d.txt" % n), "w", newline="\n") as f:
            write_line(f, "number", 14, n)
            write_line(f, "hit points", 14, hp)
            write_line(f, "attack", 14, atk)
            write_line(f, "attack kind", 14, kind)
            write_line(f, "attack sound", 14, sound)
            write_line(f, "defence", 14, dfn)
            write_line(f, "interval", 14, interval)
            write_line(f, "picture", 14, "./material/graphic/enemy/%s.png" % pic)
    for g, wave in enumerate(NORMAL + PRACTICE):
        with open(os.path.join(HERE, "enemy_group_data", "group%02d.txt" % g), "w", newline="\n") as f:
            write_line(f, "number", 11, g)
            write_line(f, "count", 11, len(wave))
            for kind, place, row in wave:
                x, y = P[place]
                write_line(f, "enemy", 11, kind)
                write_line(f, "x", 11, x)
                write_line(f, "y", 11, y)
                write_line(f, "row", 11, row)


def fight(wave, rate, hp, sp, normal=True):
    """One wave at `rate` correct keys per second. Returns (hp left, sp, frames, strikes)."""
    max_hp, max_sp, p_atk, p_def = PLAYER
    foes = []
    for kind, place, row in wave:
        _, ehp, atk, akind, _, dfn, interval = ENEMIES[kind]
        foes.append(dict(hp=ehp, atk=atk, direct=akind == D, dfn=dfn, interval=interval,
                         count=interval, lunge=-1, row=0 if row == A else 1, dies=None, gone=None))
    special = 0
    clock = 0.0
    strikes = 0
    for frame in range(60 * 60 * 20):
        for f in foes:
            if f["gone"] is None and f["dies"] is not None and frame >= f["dies"] + 17:
                f["gone"] = frame
        if all(f["gone"] is not None for f in foes):
            return hp, sp, frame, strikes
        if not any(f["row"] == 0 and f["gone"] is None for f in foes):
            for f in foes:
                f["row"] = 0
        if sp >= 100 and special <= 0:
            special, sp = special + 600, sp - 100
        clock += rate / 60.0
        targets = [f for f in foes if f["row"] == 0 and f["hp"] > 0]
        if clock >= 1 and targets:
            clock -= 1
            def danger(f):
                dmg = max(0, f["atk"] - p_def) / (f["interval"] + 10)
                return dmg / max(1, hits_needed(f["hp"], 0 if special > 0 else f["dfn"], p_atk))
            t = max(targets, key=danger)
            t["hp"] -= p_atk if special > 0 else max(0, p_atk - t["dfn"])
            strikes += 1
            sp = min(max_sp, sp + 1)
            if t["hp"] <= 0:
                t["dies"] = frame + (28 if special > 0 else 19)
        elif clock >= 1:
            clock = 1
        special -= 1
        if not normal:
            continue
        for f in foes:
            if f["dies"] is not None and frame >= f["dies"]:
                continue
            if f["row"] == 1 and f["direct"]:
                continue
            if f["lunge"] >= 0:
                f["lunge"] += 1
                if f["lunge"] >= 10:
                    hp -= max(0, f["atk"] - p_def)
                    if hp <= 0:
                        return 0, sp, frame, strikes
                    f["lunge"], f["count"] = -1, f["interval"]
            else:
                f["count"] -= 1
                if f["count"] <= 0:
                    f["lunge"] = 0
    return 0, sp, 0, strikes


def run_stage(stage, rate, normal=True):
    waves = (NORMAL if normal else PRACTICE)[5 * stage: 5 * stage + 5]
    max_hp, max_sp = PLAYER[0], PLAYER[1]
    hp, sp, frames, strikes, low = max_hp, max_sp // 2, 0, 0, max_hp
    for n, wave in enumerate(waves):
        if n > 0:
            hp = min(max_hp, hp + 0.2 * max_hp)
        hp, sp, f, s = fight(wave, rate, hp, sp, normal)
        frames += f + 120  # intro, menu and victory screen
        strikes += s
        low = min(low, hp)
        if hp <= 0:
            return False, frames, strikes, n
    return True, frames, strikes, low


def simulate():
    print("stage  normal: slowest clearing rate (keys/s), HP low at that rate | practice: strikes, minutes at 1 and 0.5 keys/s")
    for stage in range(4):
        slowest = None
        for r10 in range(2, 60):
            won, _, _, low = run_stage(stage, r10 / 20.0)
            if won:
                slowest = (r10 / 20.0, low)
                break
        _, f1, s1, _ = run_stage(stage, 1.0, normal=False)
        _, f05, _, _ = run_stage(stage, 0.5, normal=False)
        print("  %d    %.2f keys/s (HP low %.0f)  | %d strikes, %.1f min, %.1f min"
              % (stage + 1, slowest[0], slowest[1], s1, f1 / 3600.0, f05 / 3600.0))
        for n in range(5):
            wave = NORMAL[5 * stage + n]
            hits = sum(hits_needed(ENEMIES[k][1], ENEMIES[k][5], PLAYER[2]) for k, _, _ in wave)
            print("       wave %d: %d enemies, %d strikes without the special sword" % (n + 1, len(wave), hits))


if __name__ == "__main__":
    if "--simulate" in sys.argv:
        simulate()
    else:
        write_files()
