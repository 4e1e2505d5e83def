#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# in build-fuzz/ and runs each for SECONDS (default 60), starting from seeds taken from the demo
# content. A target that finds a fault stops with its report and leaves the input that caused it
# in build-fuzz/findings/; the script then exits non-zero.
# Usage: tools/fuzz.sh [SECONDS] [TARGET...]   (targets: the names of fuzz/*.cpp; QV_WERROR=1
# makes warnings errors, as CI builds it)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
seconds="${1:-60}"
shift || true
build="$here/build-fuzz"

opts=(-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DQV_FUZZ=ON -DQV_BENCH=OFF)
QV_FUZZ=1 QV_BUILD_TYPE="${QV_BUILD_TYPE:-RelWithDebInfo}" "$here/tools/setup.sh" "$build" "${opts[@]}" >&2

# Seeds per target, from the demo content (and fuzz/seeds/ for what the demo has no file of).
seeds() {
  case "$1" in
    ini_reader) ls "$here"/assets/service/books/*/AssetBundleInfo.txt ;;
    bundle_loader) ls "$here"/assets/service/books/*/*.bundle ;;
    content_loader) ls "$here"/assets/scenes/*.json "$here"/assets/books/*/*.json ;;
    startup_answers) ls "$here"/assets/service/service/* ;;
  esac
  if [ -d "$here/fuzz/seeds/$1" ]; then ls "$here/fuzz/seeds/$1"/*; fi
}

targets=("$@")
if ((${#targets[@]} == 0)); then
  for f in "$here"/fuzz/*.cpp; do
    name="$(basename "$f" .cpp)"
    [ "$name" = fuzz_support ] || targets+=("$name")
  done
fi

mkdir -p "$build/findings"
failed=()
for t in "${targets[@]}"; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus"
  seeds "$t" | while IFS= read -r s; do cp -f "$s" "$corpus/seed_$(basename "$(dirname "$s")")_$(basename "$s")"; done
  echo "fuzz $t: ${seconds} s" >&2
  if ! "$build/fuzz_$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
       -print_final_stats=1 -artifact_prefix="$build/findings/$t-" "$corpus" \
       >"$build/fuzz_$t.log" 2>&1; then
    tail -n 60 "$build/fuzz_$t.log" >&2
    failed+=("$t")
  else
    grep -E "^stat::number_of_executed_units|^stat::new_units_added" "$build/fuzz_$t.log" | sed "s/^/  /" >&2 || true
  fi
done
if ((${#failed[@]})); then echo "faults found by ${failed[*]}: inputs in $build/findings/" >&2; fi
echo "fuzz: $((${#targets[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
((${#failed[@]} == 0))
