#!/usr/bin/env python3
"""Memory of the game over ten rounds of the three play-throughs.

Drives the headless driver line by line through the play-through script (without
its shots), and reads the driver's resident memory after the first round and after
the tenth. The game keeps nothing between play-throughs but the shared choices, so
the tenth round should use what the first did: the script fails when it uses more
than 5 % more.

    bench/showcase_memory.py [DRIVER] [ROUNDS]
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
SCRIPT = os.path.join(HERE, "..", "tests", "playthrough", "playthrough.script")


def resident_kib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1])
    raise RuntimeError("no VmRSS for the driver")


def main():
    driver = sys.argv[1] if len(sys.argv) > 1 else os.path.join(HERE, "..", "build", "bin",
                                                                 "tressoria-headless")
    rounds = int(sys.argv[2]) if len(sys.argv) > 2 else 10
    with open(SCRIPT) as f:
        commands = [l.strip() for l in f if l.strip() and not l.startswith("#")]
    # Shots would only measure the encoder; a round ends back on the title.
    commands = [c for c in commands if not c.startswith("shot ")]
    with tempfile.TemporaryDirectory() as writable:
        game = subprocess.Popen([driver, "--writable", writable, "--script", "-"],
                                stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                bufsize=1)
        sizes = []
        for r in range(1, rounds + 1):
            for c in commands:
                game.stdin.write(c + "\n")
            game.stdin.write("dump -\n")
            game.stdin.flush()
            # The dump's JSON line says the round has been played.
            for line in game.stdout:
                if line.startswith("{"):
                    break
            else:
                sys.exit(f"the driver stopped in round {r}: status {game.wait()}")
            textures = json.loads(line).get("textureBytes", 0) / 1024
            sizes.append(resident_kib(game.pid))
            print(f"round {r}: {sizes[-1]} KiB resident, {textures:.0f} KiB of pictures on the GPU",
                  flush=True)
        game.stdin.write("quit\n")
        game.stdin.close()
        game.wait()
    growth = (sizes[-1] - sizes[0]) / sizes[0] * 100
    print(f"after {rounds} rounds: {sizes[-1]} KiB, {growth:+.1f} % against round 1")
    return 0 if growth <= 5 else 1


if __name__ == "__main__":
    sys.exit(main())
