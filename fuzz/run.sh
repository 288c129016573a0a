#!/usr/bin/env bash
# Builds the fuzzers of the readers of outside input (the save file, share
# codes) and runs each for a bounded time.
# Usage: fuzz/run.sh [seconds]   (default 60 each; BUILD_DIR overrides the build folder)
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build-fuzz}"
mkdir -p "$build"

flags=(-std=c++20 -g -O1 -Wall -Wextra -I"$root/src" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
clang++-14 "${flags[@]}" "$root/fuzz/PlayerDataFuzz.cpp" "$root/src/state/PlayerDataFormat.cpp" -o "$build/PlayerDataFuzz"
clang++-14 "${flags[@]}" "$root/fuzz/ShareCodeFuzz.cpp" "$root/src/editor/ShareCode.cpp" "$root/src/editor/Level.cpp" \
    "$root/src/editor/LevelCatalogue.cpp" "$root/src/platform/ContentFile.cpp" -lz -o "$build/ShareCodeFuzz"

# run FUZZER SEEDS MAX-LEN: on a copy of the seeds, so that new inputs never land in the committed ones.
run() {
  local fuzzer="$1" seeds="$2" max_len="$3"
  rm -rf "$build/$seeds"
  cp -r "$root/fuzz/$seeds" "$build/$seeds"
  mkdir -p "$build/artifacts"
  (cd "$build" && "./$fuzzer" -max_total_time="$seconds" -malloc_limit_mb=64 -rss_limit_mb=2048 -max_len="$max_len" \
      -artifact_prefix="$build/artifacts/$fuzzer-" -print_final_stats=1 "$seeds")
}

run PlayerDataFuzz corpus 8192
run ShareCodeFuzz share-corpus 20000
