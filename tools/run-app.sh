#!/usr/bin/env bash
# Builds the runner and plays the app on the demo content with its own local service.
# Runner options are passed on, e.g.: tools/run-app.sh --script assets/scenarios/startup.txt
# It builds in the tree tools/run-tests.sh builds in, with the same flags, so neither compiles
# what the other has.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
QV_TARGET=qv_b_eng "$here/tools/setup.sh" "$here/build" >&2
exec "$here/build/qv_b_eng" "$@"
