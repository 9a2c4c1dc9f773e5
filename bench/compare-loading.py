#!/usr/bin/env python3
"""Loading large files, side by side in one run: the ratios that matter.

Usage: bench/compare-loading.py [--eight CPUS] [--two CPUS] BUILD_DIR [RUNS]

On generated sweeps of 10 and 30 million lines whose every point passes the
VSWR rule (1.5 GB of scratch space in the system's temporary folder), with
the commands held to some CPUs as a container or taskset would hold them:
- touchstone-vswr --summary of the 30M file on CPUs 0-7, with its own choice
  of threads against --threads 8 (a process held to 8 CPUs starts 8);
- the same on CPUs 0,1 against stream_parser (one thread, points kept);
- --export of the 10M file on CPUs 0,1 against touchstone-vswr --summary of
  it, and the window's peak memory per point (window_load_probe: above the
  empty window, and in all);
- nine loads of the 30M file in the window in a row (window_loading_probe),
  the slowest against the fastest.
Each pair runs in turn, A B A B ..., RUNS times (default 7); the medians and
their ratio are printed with the spread, so that a noisy machine shows. On a
shared machine --eight and --two name other CPUs (4-11, 9,12) for the sets.
Needs the default build with benchmarks, GNU time, and a Linux kernel
(the CPU sets).
"""

import os
import re
import statistics
import subprocess
import sys
import tempfile
import time


def held_to(cpus):
    usable = os.sched_getaffinity(0)
    if not set(cpus) <= usable:
        return None
    return lambda: os.sched_setaffinity(0, cpus)


def wall(command, cpus, env=None):
    """Seconds from start to end of `command`, held to `cpus`."""
    start = time.perf_counter()
    subprocess.run(command, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, check=True,
                   preexec_fn=held_to(cpus), env=env)
    return time.perf_counter() - start


def output(command, cpus, env=None):
    return subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True,
                          preexec_fn=held_to(cpus), env=env).stdout.decode()


def in_turn(first, second, runs):
    """Both measured in turn; the first run of each warms the page cache."""
    first()
    second()
    a, b = [], []
    for _ in range(runs):
        a.append(first())
        b.append(second())
    return a, b


def spread(values):
    return f"median {statistics.median(values):.3f} (min {min(values):.3f}, max {max(values):.3f})"


def ratio(name, a_name, a, b_name, b):
    pairs = sorted(x / y for x, y in zip(a, b))
    print(f"{name}\n  {a_name}: {spread(a)} s\n  {b_name}: {spread(b)} s\n"
          f"  ratio {statistics.median(pairs):.2f} (pairs {pairs[0]:.2f} ... {pairs[-1]:.2f})")


def cpu_set(text):
    cpus = set()
    for part in text.split(","):
        first, _, last = part.partition("-")
        cpus.update(range(int(first), int(last or first) + 1))
    return cpus


def main():
    arguments = sys.argv[1:]
    eight, two = set(range(8)), {0, 1}
    while arguments and arguments[0] in ("--eight", "--two") and len(arguments) > 1:
        if arguments[0] == "--eight":
            eight = cpu_set(arguments[1])
        else:
            two = cpu_set(arguments[1])
        arguments = arguments[2:]
    if len(arguments) not in (1, 2):
        sys.exit(__doc__)
    build = arguments[0]
    runs = int(arguments[1]) if len(arguments) == 2 else 7
    companion = os.path.join(build, "tools/touchstone-vswr")
    parser = os.path.join(build, "bench/reader/stream_parser")
    program = os.path.join(build, "app/vswr-compare")
    load_probe = os.path.join(build, "bench/app/window_load_probe")
    loading_probe = os.path.join(build, "bench/app/window_loading_probe")
    writer = os.path.join(build, "bench/reader/bench_reader")
    offscreen = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    eight_name = ",".join(map(str, sorted(eight)))
    two_name = ",".join(map(str, sorted(two)))

    with tempfile.TemporaryDirectory() as folder:
        big = os.path.join(folder, "sweep-30m.s1p")
        ten = os.path.join(folder, "sweep-10m.s1p")
        subprocess.run([writer, "--write-sample", big, "30000000"], check=True)
        subprocess.run([writer, "--write-sample", ten, "10000000"], check=True)

        if held_to(eight):
            a, b = in_turn(lambda: wall([companion, "--summary", big], eight),
                           lambda: wall([companion, "--threads", "8", "--summary", big], eight), runs)
            ratio("touchstone-vswr --summary, 30M lines, on CPUs " + eight_name, "own choice of threads", a, "--threads 8", b)
        else:
            print("CPUs " + eight_name + ": not all usable here, left out")

        a, b = in_turn(lambda: wall([companion, "--summary", big], two), lambda: wall([parser, big], two), runs)
        ratio("touchstone-vswr --summary against stream_parser, 30M lines, on CPUs " + two_name, "touchstone-vswr", a,
              "stream_parser", b)

        picture = os.path.join(folder, "out.png")
        a, b = in_turn(lambda: wall([program, "--export", picture, ten], two, offscreen),
                       lambda: wall([companion, "--summary", ten], two), runs)
        ratio("--export against touchstone-vswr --summary, 10M lines, on CPUs " + two_name, "--export", a,
              "touchstone-vswr", b)

        above, whole = [], []
        for _ in range(3):
            found = dict(item.split("=", 1) for item in output([load_probe, ten], two, offscreen).split())
            above.append((int(found["peak_kib"]) - int(found["empty_peak_kib"])) * 1024 / 1e7)
            whole.append(int(found["peak_kib"]) * 1024 / 1e7)
        exported = []
        for _ in range(3):
            report = subprocess.run(["/usr/bin/time", "-f", "%M", program, "--export", picture, ten],
                                    stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, check=True,
                                    preexec_fn=held_to(two), env=offscreen).stderr.decode()
            exported.append(int(report.split()[-1]) * 1024 / 1e7)
        print(f"peak memory per point, 10M points: window above the empty window {spread(above)}, "
              f"window in all {spread(whole)}, --export in all {spread(exported)}")

        loads = []
        for _ in range(9):
            found = re.search(r"load_ms=(\d+)", output([loading_probe, big], two, offscreen))
            loads.append(int(found.group(1)) / 1000.0)
        print(f"nine loads of the 30M file in the window in a row, on CPUs {two_name}: "
              + " ".join(f"{load:.2f}" for load in loads)
              + f" s; slowest / fastest {max(loads) / min(loads):.2f}")


if __name__ == "__main__":
    main()
