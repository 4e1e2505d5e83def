#!/usr/bin/env bash
# Plays every scenario of assets/scenarios/ and compares its trace with tests/e2e/golden/.
# --update records them again instead, for a behaviour change that is meant; review the diff.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$here/build"
update=0
for a in "$@"; do
  case "$a" in
    --update) update=1 ;;
    *) echo "usage: tools/golden-traces.sh [--update]" >&2; exit 2 ;;
  esac
done
"$here/tools/setup.sh" "$build" >&2
QV_UPDATE_GOLDEN=$update "$build/qv_tests" --gtest_filter='Scenarios/GoldenTrace.*:GoldenTraces.*'
if [ "$update" = 1 ]; then git -C "$here" status --short -- tests/e2e/golden; fi
