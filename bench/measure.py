#!/usr/bin/env python3
"""Runs the whole benchmark in one go and prints the figures for RESULTS.md:
generates the inputs (unless already there), runs tezora-bench on the large
input, each time followed by tezora-io-floor (the same input and output
without the correction), and the baseline on a slice of it, five times each,
and prints medians; first, once, what a system call costs on the machine.

Usage: bench/measure.py BUILD_DIR WORK_DIR [--megabytes 100] [--slice 2] [--memory-megabytes 1000]
"""

import argparse
import pathlib
import re
import statistics
import subprocess
import sys

HERE = pathlib.Path(__file__).resolve().parent
RUNS = 5


def generate(path, megabytes, wrong_words):
    if not path.exists():
        subprocess.run([sys.executable, str(HERE / "make_input.py"), str(path), "--megabytes",
                        str(megabytes), "--wrong-words", str(wrong_words)], check=True)


def cut(source, target, megabytes):
    """The first `megabytes` of `source`, ended at a line end."""
    with open(source, "rb") as f:
        data = f.read(int(megabytes * 1_000_000))
    target.write_bytes(data[: data.rindex(b"\n") + 1])


def run(command):
    out = subprocess.run(command, check=True, capture_output=True, text=True).stdout
    print("   ", out.strip().replace("\n", "\n    "))
    return out


def figure(pattern, text):
    return float(re.search(pattern, text).group(1))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("build", type=pathlib.Path)
    parser.add_argument("work", type=pathlib.Path)
    parser.add_argument("--megabytes", type=float, default=100)
    parser.add_argument("--slice", type=float, default=2)
    parser.add_argument("--memory-megabytes", type=float, default=1000)
    args = parser.parse_args()

    bench = args.build / "bin" / "tezora-bench"
    floor = args.build / "bin" / "tezora-io-floor"
    system_call_cost = args.build / "bin" / "tezora-system-call-cost"
    tables = args.build / "share" / "tezora-spellchecker"
    args.work.mkdir(parents=True, exist_ok=True)
    large = args.work / f"input_{args.megabytes:g}MB.txt"
    piece = args.work / f"input_{args.megabytes:g}MB_slice.txt"
    huge = args.work / f"input_{args.memory_megabytes:g}MB.txt"
    generate(large, args.megabytes, tables / "wrong_words.txt")
    cut(large, piece, args.slice)

    run([str(system_call_cost), str(args.work)])
    load, speed, io_floor, rss = [], [], [], []
    for _ in range(RUNS):
        out = run([str(bench), str(large)])
        load.append(figure(r"load and prepare ([\d.]+) ms", out))
        speed.append(figure(r"([\d.]+) MB/s", out))
        # Right after each run, so that both see the machine alike.
        out = run([str(floor), str(large), str(args.work / "io_floor_copy.txt")])
        io_floor.append(figure(r"([\d.]+) MB/s", out))
    baseline = []
    for _ in range(RUNS):
        out = run([sys.executable, str(HERE / "baseline.py"), "--tables", str(tables), str(piece)])
        baseline.append(figure(r"([\d.]+) MB/s", out))
    if args.memory_megabytes:
        generate(huge, args.memory_megabytes, tables / "wrong_words.txt")
        for _ in range(RUNS):
            rss.append(figure(r"peak RSS: ([\d.]+) MiB", run([str(bench), str(huge)])))

    print(f"tables load and prepare: median {statistics.median(load):.2f} ms")
    print(f"tezora-bench on {large.name}: median {statistics.median(speed):.1f} MB/s")
    print(f"reading, checking and writing a line at a time, no correction: median {statistics.median(io_floor):.1f} MB/s")
    print(f"baseline on {piece.name}: median {statistics.median(baseline):.3f} MB/s")
    print(f"ratio: {statistics.median(speed) / statistics.median(baseline):.0f}x")
    if rss:
        print(f"peak RSS on {huge.name}: median {statistics.median(rss):.1f} MiB")


if __name__ == "__main__":
    main()
