#!/usr/bin/env python3
"""Her girl from the choice to the showcase, through the headless driver: for each
girl 1-3 and style 1-3 the style cards and the styling screen show her own back
(girl 1's skin is her own) and the showcase wears her own face, eyes, closed
eyes and hair (the dump's pictures), and her hair has one colour on the girl
choice, the style card, the styling screen, the mirror's look and her head (mean colour of the hair pixels of `shot`s,
CIE76 difference at most MAX_DELTA_E). Shots stay in OUTDIR for looking at.
    her_colours.py DRIVER ASSETS OUTDIR

Her colour on the girl choice is read from the picture that screen shows her with
(the side girls of the carousel overlap the centre one on screen)."""
import json
import os
import subprocess
import sys

here = os.path.dirname(os.path.abspath(__file__))
src = open(os.path.join(here, "..", "platform", "headless", "png_colours.py")).read()
namespace = {}
exec(src.split("\nw, h, rows")[0], namespace)
pixels = namespace["pixels"]

MAX_DELTA_E = 12  # between the mean hair colours of one girl on two screens
MIN_HAIR_PIXELS = 200
STYLING = {1: "HairStyleScene", 2: "HairStyle2Scene", 3: "HairStyle3Scene"}


def lab(rgb):
    def lin(c):
        c /= 255.0
        return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (lin(float(c)) for c in rgb)
    x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047
    y = 0.2126 * r + 0.7152 * g + 0.0722 * b
    z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883
    f = lambda t: t ** (1 / 3) if t > 0.008856 else 7.787 * t + 16 / 116
    return (116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z)))


def delta(a, b):
    return sum((p - q) ** 2 for p, q in zip(a, b)) ** 0.5


def rgb(hexcode):
    return ((hexcode >> 16) & 255, (hexcode >> 8) & 255, hexcode & 255)


def ramp(mid, light, dark):
    mix = lambda a, b, t: tuple(x + (y - x) * t for x, y in zip(a, b))
    m, l, d = rgb(mid), rgb(light), rgb(dark)
    return [lab(c) for c in (m, l, d, mix(m, l, 0.5), mix(m, d, 0.5), mix(d, l, 0.5))]


# Hair tones of both colours the game has, and the skins that lie near them: a
# pixel is hair when its nearest tone is a hair tone, and near enough.
HAIR = ramp(0x3B2323, 0x7A4A52, 0x241414) + ramp(0xC7783A, 0xF2B26A, 0x8E4E22)
OTHER = [lab(rgb(c)) for c in (0xC98B62, 0xA86C47, 0xFFDCC8, 0xF2B79E, 0xF5C7A9, 0xE2A98A)]
NEAR = 14


ASSETS = None


def run(driver, out, name, start, girl, style, wait, extra=()):
    shot = os.path.join(out, name + ".png")
    script = "wait %s\ndump -\nshot %s\n" % (wait, shot)
    args = [driver, "--assets", ASSETS, "--writable", os.path.join(out, "writable"), "--start", start,
            "--set", "CharacterSelectionScene::charSelected=%d" % girl,
            "--set", "HairSelectionScene::HairSelected=%d" % style, "--script", "-"]
    for e in extra:
        args += ["--set", e]
    res = subprocess.run(args, input=script, capture_output=True, text=True, check=True)
    dump = json.loads([l for l in res.stdout.splitlines() if l.startswith("{")][-1])
    return dump, pixels(shot)


def nodes(dump):
    found = {}
    def walk(n):
        found.setdefault(n["name"], n)
        for c in n["children"]:
            walk(c)
    walk(dump["tree"])
    return found


def world_box(node):
    a, b, c, d, tx, ty = node["world"]
    w, h = node["size"]
    xs = [a * x + c * y + tx for x, y in ((0, 0), (w, 0), (0, h), (w, h))]
    ys = [b * x + d * y + ty for x, y in ((0, 0), (w, 0), (0, h), (w, h))]
    return min(xs), min(ys), max(xs), max(ys)


def mean_hair(shot, box=None):
    """Mean Lab colour and count of the hair pixels of a picture (in `box`, design
    points, when given), opaque pixels only."""
    w, h, rows = shot
    x0, y0, x1, y1 = (0, 0, w - 1, h - 1) if box is None else (int(max(0, v)) for v in box)
    x1, y1 = min(w - 1, x1), min(h - 1, y1)
    total, count, cache = [0.0, 0.0, 0.0], 0, {}
    for y in range(y0, y1 + 1):
        row = rows[h - 1 - y]  # design y grows upward, the picture's rows downward
        for x in range(x0, x1 + 1, 2):
            if row[x * 4 + 3] != 255:
                continue
            px = row[x * 4:x * 4 + 3]
            if px not in cache:
                c = lab(px)
                hair = min(delta(c, t) for t in HAIR)
                cache[px] = c if hair <= NEAR and hair < min(delta(c, t) for t in OTHER) else None
            c = cache[px]
            if c:
                total = [t + v for t, v in zip(total, c)]
                count += 1
    return (tuple(t / count for t in total) if count else None), count


def main():
    global ASSETS
    driver, assets, out = sys.argv[1], sys.argv[2], sys.argv[3]
    ASSETS = assets
    os.makedirs(out, exist_ok=True)
    failures = []
    def check(ok, what):
        if not ok:
            failures.append(what)
            print("FAIL:", what)

    dump, _ = run(driver, out, "girls", "CharacterSelectionScene", 1, 1, 0.5)
    shown = {n.get("picture") for n in nodes(dump).values()}
    chosen = {}
    for girl in (1, 2, 3):
        picture = "Character Selection/%d.png" % girl
        check(picture in shown, "girl %d is not shown as %s" % (girl, picture))
        colour, count = mean_hair(pixels(os.path.join(assets, picture)))
        check(count >= MIN_HAIR_PIXELS, "girl %d: %d hair pixels on the girl choice" % (girl, count))
        chosen[girl] = colour

    worst = 0.0
    for girl in (1, 2, 3):
        own = "makeup scene/character%d/" % girl
        dump, cards_shot = run(driver, out, "cards-%d" % girl, "HairSelectionScene", girl, 1, 1.2)
        cards = nodes(dump)
        for style in (1, 2, 3):
            card = cards["style%d" % style]
            picture = ("girl1/" if girl == 1 else "") + "hair selection/%d.png" % style
            check(card.get("picture") == picture,
                  "girl %d: style card %d shows %s" % (girl, style, card.get("picture")))
        for style in (1, 2, 3):
            case = "girl %d style %d" % (girl, style)
            dump, shot = run(driver, out, "styling-%d-%d" % (girl, style), STYLING[style],
                             girl, style, 0.2)
            styling = nodes(dump)
            back = ("girl1/" if girl == 1 else "") + "hairstyle/body.png"
            check(styling["body"].get("picture") == back,
                  "%s: the styling screen's body shows %s" % (case, styling["body"].get("picture")))
            seen = {"styling screen": mean_hair(shot, world_box(styling["hairStart"])),
                    "style card": mean_hair(cards_shot, world_box(cards["style%d" % style]))}
            dump, shot = run(driver, out, "showcase-%d-%d" % (girl, style), "LastScene", girl,
                             style, 2.5, ("MakeUpScene::CheekShadeWorn=7",
                                          "MakeUpScene::EarRingWorn=4"))
            found = nodes(dump)
            for name, piece in (("showcaseFace", "face.png"), ("eyeBall", "eyeBall.png"),
                                ("closedEyes", "closeEyes.png"), ("hair", "hair.png")):
                check(found[name].get("picture") == own + piece,
                      "%s: %s shows %s" % (case, name, found[name].get("picture")))
            seen["mirror"] = mean_hair(shot, world_box(found["hairLook"]))
            seen["head"] = mean_hair(shot, world_box(found["hair"]))
            for where, (colour, count) in seen.items():
                if count < MIN_HAIR_PIXELS or chosen[girl] is None:
                    check(False, "%s: %d hair pixels on the %s" % (case, count, where))
                    continue
                d = delta(colour, chosen[girl])
                worst = max(worst, d)
                check(d <= MAX_DELTA_E, "%s: hair on the %s is %.1f from her girl-choice colour"
                      % (case, where, d))
                # The other colour is far: the check tells the two apart.
                other = chosen[1 if girl != 1 else 2]
                check(delta(colour, other) > 2 * MAX_DELTA_E,
                      "%s: hair on the %s is as near the other colour" % (case, where))
    print("largest difference from the girl choice: %.1f (bound %d); shots in %s"
          % (worst, MAX_DELTA_E, out))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
