#!/usr/bin/env bash
# Builds the benchmarks in a release build (build-release/) and runs them; options go to the
# benchmark program, e.g.: tools/run-bench.sh --benchmark_filter=Frame
# Each goal is printed after the runs with the figure of this run.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
QV_BUILD_TYPE=Release "$here/tools/setup.sh" "$here/build-release" >&2
exec "$here/build-release/qv_bench" "$@"
