#!/usr/bin/env python3
"""Reading speed and memory, side by side in one run.

Usage: bench/compare-reader.py BUILD_DIR [RUNS]

Prints, as medians of RUNS (default 10) alternating runs on generated files:
- touchstone-vswr --summary against stream_parser (1 MiB read() chunks
  reused, memchr, std::from_chars, VSWR, points in a vector) on 1M and 5M
  lines, and their ratio;
- the window's load and plot of the 1M file (window_load_probe, inside the
  process) against the companion's whole run on the same file;
- the window's peak memory (VmHWM) above the empty window, per point, for the
  1M and 5M files;
- the companion on 100 MB of empty lines and of comment lines against 100 MB
  of data: time and peak memory.
Needs the default build with benchmarks and the window (the default preset),
and GNU time (apt-get install time) for the companion's peak memory.
"""

import os
import statistics
import subprocess
import sys
import tempfile
import time


def run(command):
    """Wall time in ms and standard output."""
    start = time.perf_counter()
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, check=True)
    return (time.perf_counter() - start) * 1000.0, result.stdout.decode()


def peak_memory(command):
    """Peak resident memory in bytes, by GNU time: a child of this script
    would count the script's own memory from before it started the program."""
    result = subprocess.run(["/usr/bin/time", "-f", "%M"] + command, stdout=subprocess.DEVNULL,
                            stderr=subprocess.PIPE, check=True)
    return int(result.stderr.decode().split()[-1]) * 1024


def fields(output):
    return dict(item.split("=", 1) for item in output.split())


def alternate(first, second, runs):
    """Medians of runs of two commands, the order swapped every run."""
    times = ([], [])
    commands = (first, second)
    for command in commands:
        command()  # warms the page cache
    for i in range(runs):
        for which in ((0, 1) if i % 2 == 0 else (1, 0)):
            times[which].append(commands[which]())
    return statistics.median(times[0]), statistics.median(times[1])


def write_repeated(path, line, total_bytes):
    block = line * (1048576 // len(line))
    with open(path, "wb") as file:
        written = 0
        while written < total_bytes:
            file.write(block)
            written += len(block)


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__)
    build = sys.argv[1]
    runs = int(sys.argv[2]) if len(sys.argv) == 3 else 10
    companion = os.path.join(build, "tools/touchstone-vswr")
    parser = os.path.join(build, "bench/reader/stream_parser")
    probe = os.path.join(build, "bench/app/window_load_probe")
    writer = os.path.join(build, "bench/reader/bench_reader")

    with tempfile.TemporaryDirectory() as folder:
        samples = {}
        for lines in (1000000, 5000000):
            samples[lines] = os.path.join(folder, f"sweep-{lines}.s1p")
            subprocess.run([writer, "--write-sample", samples[lines], str(lines)], check=True)

        print(f"file to points, medians of {runs} alternating runs (ms):")
        for lines, path in samples.items():
            size = os.path.getsize(path)
            ours, theirs = alternate(lambda: run([companion, "--summary", path])[0],
                                     lambda: run([parser, path])[0], runs)
            print(f"  {lines:>8} lines, {size / 1e6:5.0f} MB: touchstone-vswr {ours:7.1f}"
                  f"  stream_parser {theirs:7.1f}  ratio {ours / theirs:.2f}")

        path = samples[1000000]
        window, alone = alternate(lambda: float(fields(run([probe, path])[1])["load_plot_ms"]),
                                  lambda: run([companion, "--summary", path])[0], runs)
        print(f"window load and plot, 1M points: {window:.1f} ms, touchstone-vswr {alone:.1f} ms,"
              f" ratio {window / alone:.2f}")

        for lines, path in samples.items():
            growths = []
            for _ in range(3):
                result = fields(run([probe, path])[1])
                growths.append((int(result["peak_kib"]) - int(result["empty_peak_kib"])) * 1024)
            growth = statistics.median(growths)
            print(f"window peak memory above the empty window, {lines} points: {growth / 1e6:.1f} MB,"
                  f" {growth / lines:.1f} bytes per point")

        print("touchstone-vswr --summary on 100 MB files (median ms, peak memory):")
        kinds = {"empty lines": b"\n", "comment lines": b"! a comment line\n",
                 "data lines": b"14000000 0.2 -0.1234\n"}
        for kind, line in kinds.items():
            path = os.path.join(folder, "hundred.s1p")
            write_repeated(path, line, 100 * 1000 * 1000)
            run([companion, "--summary", path])
            took = statistics.median(run([companion, "--summary", path])[0] for _ in range(max(3, runs // 2)))
            peak = peak_memory([companion, "--summary", path])
            print(f"  {kind:>13}: {took:7.1f} ms, peak {peak / 1e6:6.1f} MB")


if __name__ == "__main__":
    main()
