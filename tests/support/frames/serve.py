#!/usr/bin/python3
"""The frame comparison for a driver in another language, over its standard input and output:
a request is a JSON line, followed by that many bytes of the screenshot (PNG) where it says so,
and each answer is a JSON line.
  {"step": STEP, "held": false, "before": STEP or null, "scale": S, "where": W, "last": L, "bytes": N}
      the look after STEP, or while STEP's button is held after the step before (null: a new
      game); answers {"failure": null or what differs}, or {"retry": true} when it differs and L
      is false
  {"summary": true, "seconds": {S: T}}   answers {"summary": [...]}, a line for each scale, T the
      time the driver spent on its frames at scale S
Usage: serve.py --assets DIR --tolerance N --rounding pixels|twips --name NAME"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from frames.compare import FrameCheck  # noqa: E402
from frames.reference import Look, look_after, look_while_held  # noqa: E402


def main():
    parser = argparse.ArgumentParser()
    for name in ("--assets", "--tolerance", "--rounding", "--name"):
        parser.add_argument(name, required=True)
    args = parser.parse_args()
    checks = {}
    requests, answers = sys.stdin.buffer, sys.stdout
    for line in requests:
        request = json.loads(line)
        if request.get("summary"):
            for scale, check in checks.items():
                check.seconds = request["seconds"].get(f"{scale:g}", 0.0)
            answer = {"summary": [check.summary() for check in checks.values()]}
        else:
            shot = requests.read(request["bytes"])
            scale = request["scale"]
            if scale not in checks:
                checks[scale] = FrameCheck(args.assets, scale, args.rounding, int(args.tolerance), args.name)
            check = checks[scale]
            before = look_after(request["before"]) if request["before"] else Look()
            look = look_while_held(before, request["step"]) if request["held"] else \
                look_after(request["step"]) if request["step"] else Look()
            result = check.compare(shot, look)
            if result[2] is not None and not request["last"]:
                answer = {"retry": True}
            else:
                answer = {"failure": check.verdict(result, look, request["where"])}
        answers.write(json.dumps(answer) + "\n")
        answers.flush()


main()
