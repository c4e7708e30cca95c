#!/usr/bin/env python3
"""Crash safety: the game is killed with SIGKILL while it saves, and the next start must read
everything it had shown as saved, with no damaged file.

Each scenario script prints preference values once the game has kept them and ends with a
`print scene` marker. A reference run (killed one second after the marker) gives the whole
sequence of values; each further run is killed at a seeded random moment, and after the kill a
fresh start must find, for every key printed before the kill, the value printed last or one the
script goes on to print later (progress may run ahead of what was shown, never behind it).

usage: kill_test.py GAME SCRIPT_DIR --scenario NAME [--scenario NAME ...] --kills N --seed S
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

DAMAGE_WORDS = ("is damaged", "modification detected", "restored from", "No usable")


class Run:
    """The game running a script headless, its printed lines collected as they come."""

    def __init__(self, game, data_dir, script):
        self.lines = []
        self.marker = threading.Event()
        self.proc = subprocess.Popen(
            [game, "--headless", "--data-dir", data_dir, "--script", script],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for raw in self.proc.stdout:
            try:
                line = json.loads(raw)
            except ValueError:
                continue
            self.lines.append(line)
            if line.get("print") == "scene":
                self.marker.set()

    def kill(self):
        """SIGKILL; the lines printed before it, and whether the game had already ended."""
        ended = self.proc.poll() is not None
        if not ended:
            self.proc.send_signal(signal.SIGKILL)
        self.proc.wait()
        self.reader.join()
        return [l for l in self.lines if l.get("print") == "pref"], ended


def values_on_disk(game, data_dir, keys):
    """Starts the game again and reads the keys; also the log lines that tell of damage."""
    script = os.path.join(data_dir, "check.script")
    with open(script, "w") as f:
        for key in keys:
            f.write(f"print pref {key}\n")
        f.write("quit\n")
    done = subprocess.run([game, "--headless", "--data-dir", data_dir, "--script", script],
                          capture_output=True, text=True, timeout=120)
    values = {}
    for raw in done.stdout.splitlines():
        line = json.loads(raw)
        values[line["key"]] = (line["kind"], line["value"])
    damage = [l for l in done.stderr.splitlines() if any(w in l for w in DAMAGE_WORDS)]
    return values, damage, done.returncode


def files_that_do_not_parse(data_dir):
    bad = []
    for name in ("prefs.json", "SavedGame.json"):
        path = os.path.join(data_dir, name)
        if not os.path.exists(path):
            continue
        try:
            with open(path) as f:
                json.load(f)
        except ValueError:
            bad.append(name)
    return bad


def losses(reference, printed, on_disk):
    """Keys whose value on disk is behind what was shown before the kill."""
    lost = []
    for i, line in enumerate(printed):
        key = line["key"]
        if any(later["key"] == key for later in printed[i + 1:]):
            continue  # only the last value shown counts
        allowed = [(line["kind"], line["value"])]
        allowed += [(l["kind"], l["value"]) for l in reference[len(printed):] if l["key"] == key]
        if on_disk.get(key) not in allowed:
            lost.append(f"{key}: shown {allowed[0]}, found {on_disk.get(key)}")
    return lost


def cycle(game, script, delay, reference, keys, seed_dir):
    """One run killed after `delay` seconds (None: one second after the marker)."""
    data_dir = tempfile.mkdtemp(prefix="tt-kill-")
    for name in os.listdir(seed_dir) if seed_dir else []:
        shutil.copy(os.path.join(seed_dir, name), data_dir)
    try:
        run = Run(game, data_dir, script)
        if delay is None:
            if not run.marker.wait(120):
                raise SystemExit(f"{script}: the reference run never reached its end marker")
            time.sleep(1.0)
        else:
            time.sleep(delay)
        printed, ended = run.kill()
        if reference is None:
            reference = printed
            keys = sorted({l["key"] for l in printed})
        on_disk, damage, code = values_on_disk(game, data_dir, keys)
        corrupt = files_that_do_not_parse(data_dir) + damage
        if code != 0:
            corrupt.append(f"the next start exited with {code}")
        return reference, keys, printed, losses(reference, printed, on_disk), corrupt, ended
    finally:
        shutil.rmtree(data_dir, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("game")
    parser.add_argument("script_dir")
    parser.add_argument("--scenario", action="append", required=True)
    parser.add_argument("--kills", type=int, default=20, help="random-moment kills per scenario")
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--data", help="files copied into every fresh data folder (remote values, say)")
    args = parser.parse_args()
    rng = random.Random(args.seed)

    kills = lost_total = corrupt_total = 0
    for name in args.scenario:
        script = os.path.join(args.script_dir, name + ".script")
        started = time.monotonic()
        reference, keys, printed, lost, corrupt, _ = cycle(args.game, script, None, None, None, args.data)
        span = time.monotonic() - started - 1.0  # about how long the script takes to its marker
        kills += 1
        print(f"{name}: reference run, killed 1 s after its end: {len(printed)} values shown, "
              f"{len(lost)} lost, {len(corrupt)} damaged")
        for problem in lost + corrupt:
            print(f"  {problem}")
        lost_total += len(lost)
        corrupt_total += len(corrupt)
        if not reference:
            raise SystemExit(f"{script}: printed no preference value to check")
        for k in range(args.kills):
            delay = rng.uniform(0.02, max(span, 0.1) * 1.1)
            _, _, printed, lost, corrupt, ended = cycle(args.game, script, delay, reference, keys, args.data)
            kills += 0 if ended else 1
            lost_total += len(lost)
            corrupt_total += len(corrupt)
            if lost or corrupt:
                print(f"{name}: kill {k + 1} at {delay:.3f} s after {len(printed)} values shown:")
                for problem in lost + corrupt:
                    print(f"  {problem}")
        print(f"{name}: {args.kills} random kills over {span:.2f} s")
    print(f"kill test: {kills} kills, {lost_total} values lost, {corrupt_total} damaged files")
    return 0 if lost_total == 0 and corrupt_total == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
