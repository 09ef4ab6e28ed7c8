#!/usr/bin/env python3
"""Runs the benchmark programs of a build and prints one table of figures.

  bench-table.py BUILD OUT_DIR [PREVIOUS_JSON]

Per screen state (the make-up screen also after 1 and 30 shades rubbed on):
frame ms with GL (each frame finished) and with the null renderer, the cost of
shading only its pixels with alpha above 0 (counted exactly, quad by quad,
clipped to the screen; full-screen passes of an opaque picture, each pixel the
cheapest way the renderer has for its quad) and the frame against it ("vs
bound"), and against every pixel shaded the cheapest way ("vs cheap"), all
timed in the state's own process, frames and bound in turn, so a loaded machine
moves both alike (the painted make-up screen also against its own frames with
the paint hidden, the screen as before any choice); draw calls,
every texture byte the GPU holds, and the peak memory of the process that
reached the state. Then the snapshot (the tap on next to the picture in place,
the frame of the tap and the frames just before it, in one run), start to
first frame with its steps (the driver's --start-times marks: time and page
faults of each), and the peak memory of the whole first lesson and hand-off through
the headless driver. The load average is printed at the start and the end.

Writes OUT_DIR/figures.json; given a previous figures.json, prints each
figure's ratio to it (above 1: larger now; for times and memory, slower or
bigger).
"""

import json
import os
import platform
import resource
import statistics
import subprocess
import sys
import time


def run(cmd, **kw):
    return subprocess.run(cmd, check=True, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, **kw)


def peak_mib(cmd):
    """Peak resident memory of one process, through GNU time."""
    r = subprocess.run(["/usr/bin/time", "-f", "%M"] + cmd, stdout=subprocess.PIPE,
                       stderr=subprocess.PIPE, text=True)
    if r.returncode != 0:
        raise RuntimeError("%s failed: %s" % (cmd[0], r.stderr[-500:]))
    return int(r.stderr.strip().splitlines()[-1]) / 1024.0, r.stdout


def bench_json(binary, flt, extra=()):
    cmd = [binary, "--benchmark_filter=" + flt, "--benchmark_format=json"] + list(extra)
    mib, out = peak_mib(cmd)
    return mib, json.loads(out)["benchmarks"]


# The steps of the start, in the order they end, as the driver marks them
# ([start] STEP MS FAULTS): what each row of the breakdown runs from and to.
START_STEPS = [
    ("exec_to_main", "spawn", "main", "the program loaded (exec, its libraries, static set-up)"),
    ("game", "main", "game", "options, the game's services"),
    ("first_screen", "game", "screen", "the title built, its pictures decoded (beside the GL start)"),
    ("gl_driver", "game", "driver", "the GL driver loaded and its context made (own thread)"),
    ("shaders", "driver", "shaders", "the screen's framebuffer, the program compiled and linked"),
    ("first_frame", "shaders", "frame", "uploads, drawing and finishing the first frame"),
    ("stop_and_exit", "frame", "exit", "the script's quit, the game's stop, the process's end"),
]
START_RUNS = 11


def start_breakdown(driver, out_dir):
    script = os.path.join(out_dir, "first-frame.script")
    with open(script, "w") as f:
        f.write("frames 1\nquit\n")
    runs = []
    for _ in range(START_RUNS):
        marks = {}
        t = time.monotonic()
        r = run([driver, "--start-times", "--writable", os.path.join(out_dir, "writable"),
                 "--script", script])
        marks["exit"] = ((time.monotonic() - t) * 1000, None)
        for line in r.stderr.splitlines():
            parts = line.split()
            if len(parts) == 4 and parts[0] == "[start]":
                marks[parts[1]] = (float(parts[2]) - t * 1000, int(parts[3]))
        marks["spawn"] = (0.0, 0)
        runs.append(marks)
    rows = {}
    for name, begin, end, _ in START_STEPS:
        if not all(begin in m and end in m for m in runs):
            continue
        rows["start.%s.ms" % name] = statistics.median(m[end][0] - m[begin][0] for m in runs)
        if all(m[end][1] is not None for m in runs):
            rows["start.%s.faults" % name] = statistics.median(
                m[end][1] - m[begin][1] for m in runs)
    if all("frame" in m for m in runs):
        rows["start_to_first_frame.ms"] = statistics.median(m["frame"][0] for m in runs)
        rows["start_to_first_frame.faults"] = statistics.median(m["frame"][1] for m in runs)
    rows["start_to_exit.ms"] = statistics.median(m["exit"][0] for m in runs)
    return rows


def main():
    build, out_dir = sys.argv[1], sys.argv[2]
    previous = sys.argv[3] if len(sys.argv) > 3 and sys.argv[3] else None
    os.makedirs(out_dir, exist_ok=True)
    screens_bin = os.path.join(build, "bin", "bench_screens")
    driver = os.path.join(build, "bin", "tressoria-headless")
    figures = {}

    load_start = os.getloadavg()
    # The screens, one process per state and renderer.
    list_out = run([screens_bin, "--benchmark_list_tests"]).stdout.split()
    states = []
    for name in list_out:
        parts = name.split("/")
        if parts[0] == "BM_Screen" and parts[1] not in states:
            states.append(parts[1])
    rows = []
    for state in states:
        row = {"state": state}
        for kind in ("gl", "null"):
            mib, res = bench_json(screens_bin, "BM_Screen/%s/%s/" % (state, kind),
                                  ["--record", out_dir] if kind == "gl" else [])
            if not res or res[0].get("error_occurred"):
                row[kind] = None
                continue
            b = res[0]
            row[kind] = {"ms": b["real_time"], "draw_calls": b["draw_calls"],
                         "texture_bytes": b["texture_bytes"], "opaque_screens": b.get("opaque_screens"),
                         "peak_mib": mib}
            for k in ("vs_bound_paired", "bound_ms_paired", "vs_cheapest_bound_paired",
                      "cheapest_share", "vs_unpainted_paired"):
                if k in b:
                    row[kind][k] = b[k]
        rows.append(row)
        for kind in ("gl", "null"):
            if row.get(kind):
                for k, v in row[kind].items():
                    figures["%s.%s.%s" % (state, kind, k)] = v

    # The snapshot: the touch to the picture in place; the frame of the touch
    # and the frames just before it, in the same runs.
    gl_version = ""
    _, snap = bench_json(screens_bin, "BM_Snapshot", ["--record", out_dir])
    if snap and not snap[0].get("error_occurred"):
        b = snap[0]
        if "in_place_ms" in b:
            figures["snapshot.tap_to_file_in_place.ms"] = b["in_place_ms"]
        figures["snapshot.frame_of_the_tap.ms"] = b.get("frame_ms", b["real_time"])
        if "frame_after_ms" in b:
            figures["snapshot.frame_after_the_tap.ms"] = b["frame_after_ms"]
        if b.get("normal_frame_ms"):
            figures["snapshot.frame_before.ms"] = b["normal_frame_ms"]
            figures["snapshot.frame_of_the_tap.vs_frame_before"] = (
                figures["snapshot.frame_of_the_tap.ms"] / b["normal_frame_ms"])
        gl_version = b.get("label", "")

    # Start to first frame: the driver from its spawn to its first frame drawn
    # and finished, and on to its exit; medians of several runs, each step's
    # time and page faults from the marks the driver writes with --start-times.
    start_rows = start_breakdown(driver, out_dir)
    figures.update(start_rows)

    # The whole first lesson, decorating and hand-off, as a player, through the driver.
    lesson = os.path.join(out_dir, "lesson.script")
    if os.path.exists(lesson):
        mib, _ = peak_mib([driver, "--writable", os.path.join(out_dir, "writable"),
                           "--start", "HairStyleScene", "--script", lesson])
        figures["lesson_and_handoff.gl.peak_mib"] = mib
        mib, _ = bench_json(screens_bin, "BM_Screen/style1_decorated/null/")
        figures["lesson.null.peak_mib"] = mib

    # The table.
    load = os.getloadavg()
    print("machine: %s, %s, %d processors, %s" % (
        platform.node(), platform.processor() or platform.machine(), os.cpu_count(),
        gl_version or "GL version unknown"))
    print("load average at the start %.1f %.1f %.1f, at the end %.1f %.1f %.1f" % (
        load_start + load))
    head = "%-18s %9s %9s %9s %9s %8s %7s %9s %9s %9s" % (
        "state", "GL ms", "bound ms", "vs bound", "vs cheap", "null ms", "calls", "tex MiB",
        "GL MiB", "null MiB")
    print(head)
    print("-" * len(head))
    nan = float("nan")
    for row in rows:
        g, n = row.get("gl"), row.get("null")
        if not g:
            print("%-18s %s" % (row["state"], "not reached"))
            continue
        print("%-18s %9.2f %9.2f %9.2f %9.2f %8.3f %7d %9.1f %9.0f %9.0f" % (
            row["state"], g["ms"], g.get("bound_ms_paired", nan), g.get("vs_bound_paired", nan),
            g.get("vs_cheapest_bound_paired", nan), n["ms"] if n else nan, g["draw_calls"], g["texture_bytes"] / 2**20, g["peak_mib"],
            n["peak_mib"] if n else nan))
    for row in rows:
        if row.get("gl") and "vs_unpainted_paired" in row["gl"]:
            print("%-44s %9.2f" % (row["state"] + ".vs_before_any_choice",
                                   row["gl"]["vs_unpainted_paired"]))
    for key in ("snapshot.tap_to_file_in_place.ms", "snapshot.frame_of_the_tap.ms",
                "snapshot.frame_before.ms", "snapshot.frame_of_the_tap.vs_frame_before",
                "snapshot.frame_after_the_tap.ms",
                "start_to_first_frame.ms", "start_to_first_frame.faults", "start_to_exit.ms",
                "lesson_and_handoff.gl.peak_mib", "lesson.null.peak_mib"):
        if key in figures:
            print("%-44s %9.2f" % (key, figures[key]))
    print("start, step by step (median of %d runs; steps beside each other overlap):" % START_RUNS)
    for name, begin, end, what in START_STEPS:
        key = "start.%s.ms" % name
        if key in figures:
            faults = figures.get("start.%s.faults" % name)
            print("  %-14s %7.2f ms %7s faults  %s -> %s: %s" % (
                name, figures[key], "%d" % faults if faults is not None else "-", begin, end, what))

    doc = {"machine": {"node": platform.node(), "cpus": os.cpu_count(), "load_start": load_start,
                       "load": load,
                       "gl": gl_version,
                       "when": time.strftime("%Y-%m-%dT%H:%M:%SZ", time.gmtime())},
           "figures": figures}
    with open(os.path.join(out_dir, "figures.json"), "w") as f:
        json.dump(doc, f, indent=1, sort_keys=True)
    print("figures: %s" % os.path.join(out_dir, "figures.json"))

    if previous:
        with open(previous) as f:
            old = json.load(f)["figures"]
        print("\nratio to %s (now / then)" % previous)
        for key in sorted(figures):
            if key in old and old[key]:
                print("%-40s %7.3f" % (key, figures[key] / old[key]))


if __name__ == "__main__":
    main()
