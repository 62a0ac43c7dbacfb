#!/usr/bin/env python3
"""Kills the real game at random times while the bot plays, and checks after every kill that
the stored state is whole and agrees with the levels counted so far.

    tools/soak/random-kills.py build/release/parlour [--kills 200] [--levels 40] [--streams 3]

Each stream is one data folder: the bot plays `--autoplay LEVELS` on it, is killed (SIGKILL) at
a random moment of the run, and the folder is checked; a short start then cleans up after the
kill and the folder is checked again. Checked each time: the database's integrity, GamesPlayed
equal to LvlDone, TotalStars and the wallet equal to what the counted levels' lines say (a gun
skin bought after a day's last level may have been paid for), and after the start: one picture
per counted level, no staged save, no temporary file, no customer folder without "Setup" or a
picture. Prints one summary line and exits 1 when anything failed.
"""
import argparse
import json
import os
import random
import shutil
import sqlite3
import subprocess
import sys
import tempfile
import threading
from pathlib import Path

ENV = dict(os.environ, SDL_VIDEODRIVER="dummy", SDL_AUDIODRIVER="dummy")


def stored(folder, wallet_default):
    db = sqlite3.connect(folder / "settings.db")
    try:
        integrity = db.execute("PRAGMA integrity_check").fetchone()[0]
        values = dict(db.execute("SELECT key, value FROM settings").fetchall())
    finally:
        db.close()
    pictures, problems = 0, []
    zrt = folder / "ZRT"
    if zrt.is_dir():
        for customer in zrt.iterdir():
            files = [f.name for f in customer.iterdir()] if customer.is_dir() else []
            if customer.is_dir() and "Setup" not in files:
                problems.append(f"folder without Setup {customer}")
            if customer.is_dir() and len(files) < 2:
                problems.append(f"folder without a picture {customer}")
            for name in files:
                if ".tmp-" in name:
                    problems.append(f"temporary file {customer / name}")
                elif name != "Setup":
                    pictures += 1
    staging = folder / "handover"
    if staging.is_dir():
        problems += [f"staged save left {p}" for p in staging.iterdir()]
    return {
        "integrity": integrity,
        "levels": int(values.get("LvlDone", 0)),
        "played": int(values.get("GamesPlayed", 0)),
        "stars": int(values.get("TotalStars", 0)),
        "wallet": int(values.get("StandardCurrency", wallet_default)),
        "pictures": pictures,
        "problems": problems,
    }


def broken(s, after_start):
    why = []
    if s["integrity"] != "ok":
        why.append("integrity " + s["integrity"])
    if s["levels"] != s["played"]:
        why.append(f"LvlDone {s['levels']} but GamesPlayed {s['played']}")
    if after_start:
        if s["pictures"] != s["levels"]:
            why.append(f"{s['pictures']} pictures for {s['levels']} counted levels")
        why += s["problems"]
    return why


def bot_lines(text):
    return [json.loads(l) for l in text.splitlines() if l.startswith('{"level"')]


def stream(binary, kills, levels, max_delay, prices, rng, results, lock):
    folder = Path(tempfile.mkdtemp(prefix="parlour-soak-"))
    failures, counted_total, replayed = [], 0, 0
    run = lambda args, **kw: subprocess.run([binary, "--headless", "--data-dir", str(folder)] + args,
                                            env=ENV, capture_output=True, text=True, **kw)
    first = run(["--autoplay", "1", "--seed", "1"])
    last = stored(folder, 0)
    for kill in range(kills):
        delay = rng.uniform(0.1, max_delay)
        proc = subprocess.Popen([binary, "--headless", "--autoplay", str(levels), "--seed", str(kill + 2),
                                 "--data-dir", str(folder)], env=ENV, stdout=subprocess.PIPE,
                                stderr=subprocess.DEVNULL, text=True)
        try:
            out, _ = proc.communicate(timeout=delay)
        except subprocess.TimeoutExpired:
            proc.kill()
            out, _ = proc.communicate()
        lines = bot_lines(out)
        now = stored(folder, last["wallet"])
        why = broken(now, False)
        counted = now["levels"] - last["levels"]
        if not (len(lines) - 1 <= counted <= len(lines)):
            why.append(f"{counted} levels counted for {len(lines)} lines printed")
        else:
            replayed += len(lines) - counted
            stars = last["stars"] + sum(l["stars"] for l in lines[:counted])
            wallet = lines[counted - 1]["wallet"] if counted else last["wallet"]
            if now["stars"] != stars:
                why.append(f"TotalStars {now['stars']}, the counted levels say {stars}")
            bought = now["played"] % 4 == 0 and any(now["wallet"] == wallet - p for p in prices)
            if now["wallet"] != wallet and not bought:
                why.append(f"wallet {now['wallet']}, the counted levels say {wallet}")
        counted_total += max(counted, 0)
        run(["--frames", "2"])
        now = stored(folder, last["wallet"])
        why += broken(now, True)
        if why:
            failures.append(f"{folder} kill {kill} after {delay:.2f} s: " + "; ".join(why))
        last = now
    with lock:
        results.append((failures, counted_total, replayed, last["levels"]))
    if not failures:
        shutil.rmtree(folder, ignore_errors=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("binary")
    parser.add_argument("--kills", type=int, default=200)
    parser.add_argument("--levels", type=int, default=40)
    parser.add_argument("--streams", type=int, default=3)
    parser.add_argument("--max-delay", type=float, default=3.5, help="seconds; about one whole run of 40 levels")
    parser.add_argument("--seed", type=int, default=None)
    args = parser.parse_args()
    seed = args.seed if args.seed is not None else random.randrange(1 << 30)
    catalogue = Path(__file__).resolve().parents[2] / "content" / "catalogue" / "gun_skins.json"
    prices = [s.get("price", 0) for s in json.loads(catalogue.read_text()).get("tattooGunSkins", [])]
    results, lock, threads = [], threading.Lock(), []
    for n in range(args.streams):
        share = args.kills // args.streams + (1 if n < args.kills % args.streams else 0)
        t = threading.Thread(target=stream, args=(args.binary, share, args.levels, args.max_delay, prices,
                                                  random.Random(seed + n), results, lock))
        t.start()
        threads.append(t)
    for t in threads:
        t.join()
    failures = [f for r in results for f in r[0]]
    for f in failures:
        print(f)
    print(json.dumps({"seed": seed, "kills": args.kills, "levels_counted": sum(r[1] for r in results),
                      "levels_replayed": sum(r[2] for r in results), "failures": len(failures)}))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
