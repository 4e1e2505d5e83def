#!/usr/bin/env bash
# Builds everything and runs every test, in build/ (the tree tools/run-app.sh builds the runner
# in). QV_SANITIZE=1 builds with AddressSanitizer and UndefinedBehaviorSanitizer in a folder of
# its own, build-sanitize/; QV_WERROR=1 makes warnings in our code errors.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
opts=()
build="$here/build"
if [ "${QV_SANITIZE:-0}" = 1 ]; then
  opts+=(-DQV_SANITIZE=ON)
  build="$here/build-sanitize"
  export QV_BUILD_TYPE="${QV_BUILD_TYPE:-Debug}"  # unoptimised: quicker to build, clearer reports
fi
"$here/tools/setup.sh" "$build" "${opts[@]}"
cd "$build"
ctest --output-on-failure --parallel "${QV_JOBS:-$(nproc)}" --timeout 300
# The benchmarks, briefly, to see that they run (the largest scenes left out: they take long
# under the sanitizers). Their figures: tools/run-bench.sh.
if [ -x "$build/qv_bench" ]; then "$build/qv_bench" --benchmark_min_time=0.01 --benchmark_filter='-/100000' >/dev/null; fi
