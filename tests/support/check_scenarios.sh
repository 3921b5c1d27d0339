#!/usr/bin/env bash
# Fails when the committed scenarios.json is not what the table and the model give today.
# Usage: check_scenarios.sh MAKE_SCENARIOS TABLE JSON
set -euo pipefail
if ! diff -u "$3" <("$1" "$2") >/dev/null; then
  echo "FAIL: $3 is out of date; rebuild the scenario_table target and commit it" >&2
  diff -u "$3" <("$1" "$2") | head -40 >&2
  exit 1
fi
echo "scenarios.json is current"
