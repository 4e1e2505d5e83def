#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing), then configures and builds.
# Usage: tools/setup.sh BUILD_DIR [extra cmake options...]
# QV_TARGET=NAME builds only that target (and what it needs); QV_WERROR=1 makes warnings in our
# code errors; QV_FUZZ=1 adds clang and its runtime (libFuzzer, the sanitizers), which only
# fuzzing needs.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
build="$1"
shift

packages=(cmake ninja-build g++ pkg-config nlohmann-json3-dev libcurl4-openssl-dev libcpp-httplib-dev
          libre2-dev libgtest-dev libbenchmark-dev libglm-dev libssl-dev zlib1g-dev)
if [ "${QV_FUZZ:-0}" = 1 ]; then packages+=(clang libclang-rt-dev); fi
missing=()
for p in "${packages[@]}"; do
  dpkg -s "$p" >/dev/null 2>&1 || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}" >&2
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" >/dev/null
fi

# Always said, so that a build folder's flags follow the environment rather than its last run.
werror=OFF
if [ "${QV_WERROR:-0}" = 1 ]; then werror=ON; fi
cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${QV_BUILD_TYPE:-RelWithDebInfo}" -DQV_WERROR="$werror" \
  "$@" >/dev/null
target=()
if [ -n "${QV_TARGET:-}" ]; then target=(--target "$QV_TARGET"); fi
cmake --build "$build" --parallel "${QV_JOBS:-$(nproc)}" "${target[@]}"
