#!/usr/bin/env python3
"""Plays the whole game round and round in one driver process and measures
memory and the node count at the start of every round (on the title screen).
It prints a table and the change from round 10 to the last round (the game
should stay within 1 % and the node count flat); with --check it also fails
(exit status 1) when it does not: memory after the last round, or after any
round past the tenth, more than PERCENT (default 1) above that after round
10, more nodes on the title than after round 10, or a round that could not
close. A measurement of memory, never of time.

A round: title, Play, loading, a girl, a style, the whole lesson, the
decorating tools, next (the hand-off), the make-up screen's way on, loading,
the showcase, home. Where a screen offers no way on yet, the round cannot
close: the script says where it stopped.

usage: long_play.py DRIVER [ROUNDS] [--size WxH] [--check [PERCENT]]
"""

import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scripts"))
import demo_player as dp  # noqa: E402  (the same moves as the demo game)


def rss_kib(pid):
    with open("/proc/%d/status" % pid) as f:
        for line in f:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    return 0


def node_count(state):
    return sum(1 for _ in dp.nodes(state["tree"]))


def tap_named(demo, state, names):
    for name in names:
        n = dp.find(state, name)
        if n and n.get("visible", True):
            x, y = n["position"]
            demo.tap(x, y, 1)
            return True
    return False


class Player(dp.Demo):
    def shot(self, what):
        pass  # no pictures on a long run

    def round(self):
        """Plays one round from the title back to it; the screen it stopped on
        when it could not."""
        self.front()
        self.style()
        if not self.decorate():
            return self.scene()
        tap_named(self, self.d.state(), ["nextButton"])
        self.d.send("wait 1")
        if self.scene() == "MakeUpScene":
            if not tap_named(self, self.d.state(), ["finishButton", "nextButton", "doneButton"]):
                return "MakeUpScene"
            self.d.send("wait 1")
        if self.scene() == "LoadingScene":
            self.d.send("bridge isInterstialClosed true")
            self.d.send("wait 2")
            self.d.send("bridge isInterstialClosed false")
        if self.scene() != "LastScene":
            return self.scene()
        self.d.send("wait 2")
        tap_named(self, self.d.state(), ["homeButton"])
        self.d.send("wait 1")
        return None if self.scene() == "MainScene" else self.scene()


def main():
    args = sys.argv[1:]
    if not args:
        raise SystemExit(__doc__)
    driver = args.pop(0)
    rounds = int(args.pop(0)) if args and args[0].isdigit() else 100
    limit = None
    if "--check" in args:
        i = args.index("--check")
        args.pop(i)
        limit = 1.0
        if i < len(args) and not args[i].startswith("--"):
            limit = float(args.pop(i))
    player = Player(driver, "/tmp", args)
    rows = []
    stopped = None
    for r in range(1, rounds + 1):
        state = player.d.state()
        rows.append((r, rss_kib(player.d.proc.pid), node_count(state)))
        print("round %3d: %8d KiB, %4d nodes on %s" % (rows[-1] + (state["scene"],)), flush=True)
        stopped = player.round()
        if stopped:
            print("long play: round %d could not go on from %s (no way on yet)" % (r, stopped))
            break
    if not stopped:
        # After the last round, back on the title.
        state = player.d.state()
        rows.append((rounds + 1, rss_kib(player.d.proc.pid), node_count(state)))
    player.d.close()
    if len(rows) < 11:
        print("long play: %d rounds only; no round-10 comparison" % (len(rows) - 1))
        return 1 if limit is not None else 0
    # Row r + 1 is taken after round r.
    base, last = rows[10], rows[-1]
    change = 100.0 * (last[1] - base[1]) / base[1]
    most_nodes = max(row[2] for row in rows[10:])
    peak = max(rows[10:], key=lambda row: row[1])
    peak_change = 100.0 * (peak[1] - base[1]) / base[1]
    print("long play: memory after round 10 %d KiB, after round %d %d KiB (%+.2f %%), "
          "highest after round %d %d KiB (%+.2f %%); nodes %d -> %d (most %d)"
          % (base[1], last[0] - 1, last[1], change, peak[0] - 1, peak[1], peak_change,
             base[2], last[2], most_nodes))
    if limit is None:
        return 0
    faults = []
    if stopped:
        faults.append("a round could not close")
    # Any round past the tenth, not only the last: memory that wanders up and
    # back down is not flat either.
    if peak_change > limit:
        faults.append("memory grew by more than %g %%" % limit)
    if most_nodes > base[2]:
        faults.append("the node count grew")
    print("long play: %s" % ("; ".join(faults) if faults else "memory and nodes flat"))
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
