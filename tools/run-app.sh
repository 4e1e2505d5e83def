#!/usr/bin/env bash
# Builds the app and plays it on the demo content with its own local service.
# Runner options are passed on, e.g.: tools/run-app.sh --script assets/scenarios/startup.txt
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
"$here/tools/setup.sh" "$here/build" -DQV_BENCH=OFF >&2
exec "$here/build/qv_b_eng" "$@"
