#!/usr/bin/env python3
"""Plays a short real game on the headless driver and keeps a shot of each step.

The title, Play, the loading screen, a girl and a hair style, then the styling
screen: comb strokes along the guide arrows, the hairpins, the decorating tools
(jewels, catchers, clip), and on to the make-up table. The player reads the driver's state dump before
each move and aims at what is on screen, so it follows the game as it changes.

usage: demo_player.py DRIVER OUTDIR [--start SCREEN]
"""

import json
import os
import subprocess
import sys
import tempfile

RAIL = {1: (65, 767), 3: (63, 489), 4: (579, 767), 5: (578, 630), 6: (578, 485)}
FINGER_OFFSET_X = 50  # the comb stands this far right of the finger


class Driver:
    def __init__(self, driver, args):
        self.writable = tempfile.mkdtemp(prefix="tressoria-demo-")
        self.proc = subprocess.Popen(
            [driver, "--writable", self.writable, "--script", "-"] + args,
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True, bufsize=1)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def state(self):
        self.send("dump -")
        for line in self.proc.stdout:
            if line.startswith("{"):
                return json.loads(line)
            if line.startswith("[scene]"):
                print("play:", line.strip())
        raise SystemExit("play: the driver stopped")

    def close(self):
        self.send("quit")
        self.proc.stdin.close()
        for line in self.proc.stdout:
            pass
        return self.proc.wait()


def nodes(tree):
    stack = [tree]
    while stack:
        n = stack.pop()
        yield n
        stack.extend(n.get("children", []))


def find(state, name):
    return next((n for n in nodes(state["tree"]) if n.get("name") == name), None)


def apply(world, p):
    a, b, c, d, tx, ty = world
    return (a * p[0] + c * p[1] + tx, b * p[0] + d * p[1] + ty)


def stroke_path(state, guide):
    """The finger's path that runs the comb tip over the guide's start marker,
    its four dots and its end marker (worked out as the comb is turned now)."""
    comb, tip = find(state, "comb"), find(state, "combTip")
    tip_at = apply(comb["world"], tip["position"])
    offset = (tip_at[0] - comb["position"][0], tip_at[1] - comb["position"][1])
    children = {c["name"]: c for c in guide["children"]}
    marks = ["startMarker", "dot1", "dot2", "dot3", "dot4", "endMarker"]
    path = []
    for m in marks:
        target = apply(guide["world"], children[m]["position"])
        path.append((target[0] - offset[0] - FINGER_OFFSET_X, target[1] - offset[1]))
    return path, comb["position"]


def shown_guides(state):
    out = []
    for n in nodes(state["tree"]):
        name = n.get("name", "")
        if name.startswith("guide") and name[5:].isdigit() and n["visible"]:
            out.append((int(name[5:]), n))
    return [g for _, g in sorted(out, key=lambda x: x[0])]


def enabled(state, n):
    b = find(state, "railButton%d" % n)
    return b is not None and b.get("enabled") and b["visible"]


class Demo:
    def __init__(self, driver, outdir, args):
        self.d = Driver(driver, args)
        self.outdir = outdir
        self.count = 0

    def shot(self, what):
        self.count += 1
        path = os.path.join(self.outdir, "%02d-%s.png" % (self.count, what))
        self.d.send("shot " + path)
        print("play: shot", path)

    def tap(self, x, y, settle=0.5):
        self.d.send("tap %g %g" % (x, y))
        self.d.send("wait %g" % settle)

    def scene(self):
        return self.d.state()["scene"]

    def front(self):
        self.d.send("frames 60")
        self.shot("title")
        self.tap(79, 293, 0.5)  # Play
        if self.scene() == "LoadingScene":
            self.shot("loading")
            self.d.send("bridge isInterstialClosed true")
            self.d.send("wait 1")
        if self.scene() == "CharacterSelectionScene":
            self.d.send("bridge isInterstialClosed false")
            self.shot("girls")
            self.tap(320, 400, 1)  # the girl in the middle
        if self.scene() == "HairSelectionScene":
            self.d.send("wait 1")
            self.shot("hair-styles")
            self.tap(144, 539, 1)  # the first style
        self.d.send("wait 1")

    def style(self):
        print("play: combing and pinning the whole style (a minute or two)")
        strokes = pins = 0
        for _ in range(400):
            s = self.d.state()
            guides = shown_guides(s)
            pin = find(s, "hairpin")
            if guides and find(s, "comb"):
                path, grab = stroke_path(s, guides[0])
                self.d.send("down %g %g" % tuple(grab))
                for p in path:
                    self.d.send("move %g %g" % p)
                self.d.send("up %g %g" % path[-1])
                self.d.send("frames 4")
                strokes += 1
                if strokes % 50 == 0:
                    print("play: %d comb strokes so far" % strokes)
                if strokes in (1, 3):
                    self.shot("comb-stroke-%d" % strokes)
            elif pin and pin["visible"]:
                # The next slot is the first one still hidden.
                slots = [find(s, "pinSlot%d" % j) for j in range(1, 9)]
                slot = next((x for x in slots if x and not x["visible"]), None)
                if not slot:
                    break
                self.d.send("down %g %g" % tuple(pin["position"]))
                self.d.send("move %g %g" % tuple(slot["position"]))
                self.d.send("up %g %g" % tuple(slot["position"]))
                self.d.send("frames 30")
                pins += 1
                if pins == 1:
                    self.shot("hairpin")
            elif enabled(s, 1):
                self.tap(*RAIL[1])
            elif enabled(s, 4):
                self.tap(*RAIL[4])
            elif enabled(s, 6) or enabled(s, 5):
                break
            else:
                self.d.send("frames 15")
        self.shot("styled")
        print("play: %d comb strokes, %d hairpins" % (strokes, pins))

    def decorate(self):
        s = self.d.state()
        if not enabled(s, 6):
            print("play: the decorating tools did not open; stopping here")
            return False
        self.tap(*RAIL[6], 1)  # the jewels
        self.shot("jewels")
        grid = find(self.d.state(), "jewelGrid")
        if grid and grid["visible"]:
            # The first choice, in the grid's own space.
            x, y = apply(grid["world"], (130, 263.9437))
            self.tap(x, y, 1)
        self.tap(*RAIL[5], 1)  # the catchers
        grid = find(self.d.state(), "catcherGrid")
        if grid and grid["visible"]:
            x, y = apply(grid["world"], (305, 261.40854))
            self.tap(x, y, 1)
        self.tap(*RAIL[3], 1)  # the clip
        self.shot("decorated")
        # On to the make-up table with the decorated hair.
        button = find(self.d.state(), "nextButton")
        if button and button["visible"]:
            self.tap(*button["position"], 1.5)
            if self.scene() == "MakeUpScene":
                self.shot("make-up")
        return True


def main():
    if len(sys.argv) < 3:
        raise SystemExit(__doc__)
    driver, outdir, args = sys.argv[1], sys.argv[2], sys.argv[3:]
    os.makedirs(outdir, exist_ok=True)
    demo = Demo(driver, os.path.abspath(outdir), args)
    if "--start" not in args:
        demo.front()
    demo.style()
    decorated = demo.decorate()
    status = demo.d.close()
    print("play: %d shots in %s" % (demo.count, os.path.abspath(outdir)))
    sys.exit(status or (0 if decorated else 1))


if __name__ == "__main__":
    main()
