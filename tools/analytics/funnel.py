#!/usr/bin/env python3
"""Prints a session's funnel from the game's analytics file.

    tools/analytics/funnel.py [DATA_DIR or FILE] [--session ID]

DATA_DIR is the save's folder (default ~/.local/share/veldaro); its analytics.jsonl.1 and
analytics.jsonl are read in that order. Without --session the last session in the file is shown;
--session all sums every session. Lines that are not JSON are counted and skipped.
"""
import argparse
import collections
import json
import os
import sys


def read(path):
    files = [path] if os.path.isfile(path) else [os.path.join(path, n) for n in ("analytics.jsonl.1", "analytics.jsonl")]
    events, bad = [], 0
    for f in files:
        if not os.path.exists(f):
            continue
        with open(f, encoding="utf-8") as fh:
            for line in fh:
                try:
                    e = json.loads(line)
                    if isinstance(e, dict) and "event" in e:
                        events.append(e)
                    else:
                        bad += 1
                except json.JSONDecodeError:
                    bad += 1
    return events, bad


def main():
    default = os.path.join(os.environ.get("XDG_DATA_HOME") or os.path.expanduser("~/.local/share"), "veldaro")
    ap = argparse.ArgumentParser(description="Funnel of a play session from analytics.jsonl")
    ap.add_argument("path", nargs="?", default=default)
    ap.add_argument("--session", default=None, help="session id, or 'all' (default: the last one)")
    args = ap.parse_args()
    events, bad = read(args.path)
    if not events:
        print("no analytics events in", args.path)
        return 1
    sessions = list(dict.fromkeys(e.get("session") for e in events))
    chosen = sessions[-1] if args.session is None else args.session
    if chosen != "all":
        events = [e for e in events if e.get("session") == chosen]
    p = lambda e, k, d=None: (e.get("params") or {}).get(k, d)
    count = collections.Counter(e["event"] for e in events)
    tutorial = collections.Counter(p(e, "code") for e in events if e["event"] == "Tutorial")
    runs = [e for e in events if e["event"] == "SessionEnd"]
    levels = [p(e, "level") for e in events if e["event"] == "LevelUp"]
    deaths = collections.Counter(p(e, "ObstacleType") for e in events if e["event"] == "Death")
    gems = collections.Counter()
    for e in events:
        if e["event"] == "GemsOperation":
            gems[(p(e, "Type"), p(e, "Placement"))] += p(e, "Gems", 0)
    videos = collections.Counter(p(e, "Placement") for e in events if e["event"] == "RewardedVideo")

    print(f"session {chosen} ({len(sessions)} in the file, {len(events)} events, {bad} unreadable lines)")
    print(f"  runs started     {count['SessionStart']}")
    print(f"  tutorial         started {tutorial[-1]}, steps {sum(v for k, v in tutorial.items() if isinstance(k, int) and k > 0)}, "
          f"finished {tutorial[-2]}, skipped {tutorial[0]}")
    print(f"  runs ended       {len(runs)}")
    if runs:
        best = max(p(e, "Score", 0) for e in runs)
        far = max(p(e, "Distance", 0) for e in runs)
        print(f"    best score     {best}, farthest {far:.0f} m, souls {sum(p(e, 'Souls', 0) for e in runs)}")
    print(f"  level-ups        {len(levels)}" + (f" (to {max(levels)})" if levels else ""))
    print(f"  characters       {count['UnlockCharacter']} unlocked; boosts used {count['UseBooster']}")
    print(f"  deaths           " + (", ".join(f"{k} {v}" for k, v in deaths.most_common()) or "none"))
    print(f"  rewarded videos  " + (", ".join(f"{k} {v}" for k, v in videos.most_common()) or "none"))
    # A skip video is reported when it closes, paid or not; a gem skip when it is paid.
    gem_skips = sum(1 for e in events if e["event"] == "GemsOperation" and p(e, "Type") == "Spend"
                    and p(e, "Placement") == "Skip")
    print(f"  task skips       by gems {gem_skips}, skip videos {videos['SkipQuest']}")
    for kind in ("Recieve", "Spend"):
        rows = {pl: g for (t, pl), g in gems.items() if t == kind}
        label = "gems received" if kind == "Recieve" else "gems spent"
        print(f"  {label:<16} " + (", ".join(f"{k} {v}" for k, v in sorted(rows.items())) or "none"))
    return 0


if __name__ == "__main__":
    sys.exit(main())
