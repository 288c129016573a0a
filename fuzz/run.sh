#!/usr/bin/env bash
# Builds the save-file reader fuzzer and runs it for a bounded time.
# Usage: fuzz/run.sh [seconds]   (default 60; BUILD_DIR overrides the build folder)
set -euo pipefail

seconds="${1:-60}"
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build-fuzz}"
mkdir -p "$build"

flags=(-std=c++20 -g -O1 -Wall -Wextra -I"$root/src" -fsanitize=fuzzer,address,undefined -fno-sanitize-recover=undefined)
clang++-14 "${flags[@]}" "$root/fuzz/PlayerDataFuzz.cpp" "$root/src/state/PlayerDataFormat.cpp" -o "$build/PlayerDataFuzz"

# Work on a copy so that new inputs never land in the committed seeds.
rm -rf "$build/corpus"
cp -r "$root/fuzz/corpus" "$build/corpus"
mkdir -p "$build/artifacts"

cd "$build"
./PlayerDataFuzz -max_total_time="$seconds" -malloc_limit_mb=64 -rss_limit_mb=2048 -max_len=8192 \
    -artifact_prefix="$build/artifacts/" -print_final_stats=1 corpus
