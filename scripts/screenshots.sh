#!/usr/bin/env bash
# Screenshots of the game's screens at three screen sizes, in the window and in
# the browser, to look at side by side:
#
#   scripts/screenshots.sh [--out DIR] [--window-only | --browser-only]
#
# Sizes 390x844 (a phone), 540x960 (the window's default), 1280x720 (a
# landscape screen); screens: the menu, levels 1, 12, 25 and 38, a secret level
# (41), a space level (49), the space intro (52), the win and the game-over
# screens of level 1. Each is played by the same runner lines in both: in the
# window (under Xvfb, with --scene, --script and --screenshot) and in the web
# build in Chromium (the browser test's driver, tests/web/browsers.mjs, with
# the lines run through the page's trickshot_run). Files: DIR/window-WxH-NAME.png
# and DIR/chromium-WxH-NAME.png (default DIR: build-shots/).
#
# Needs build/trickshot (./test, or cmake as in the README; $TRICKSHOT_BIN names
# another) and build-web/ (./play --web --no-serve), with the packages of
# scripts/setup.sh web browser. Every run starts from an empty save folder.
set -euo pipefail
cd "$(dirname "$0")/.."

out=build-shots window=true browser=true
while [ $# -gt 0 ]; do
  case "$1" in
    --out) [ -n "${2:-}" ] || { echo "screenshots: --out wants a folder" >&2; exit 2; }; out="$2"; shift ;;
    --window-only) browser=false ;;
    --browser-only) window=false ;;
    *) echo "screenshots: unknown option \"$1\" (--out DIR, --window-only, --browser-only)" >&2; exit 2 ;;
  esac
  shift
done

game="${TRICKSHOT_BIN:-build/trickshot}"
$window && [ ! -x "$game" ] && { echo "screenshots: no $game (build it, or name one with TRICKSHOT_BIN)" >&2; exit 1; }
$browser && [ ! -e build-web/trickshot.wasm ] && { echo "screenshots: no build-web/ (./play --web --no-serve)" >&2; exit 1; }
mkdir -p "$out"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The screens: NAME SCENE, then the runner lines that lead to the moment shown.
# A level glides from its overview to the gun first (about 1.5 s) under its
# name, which is gone after 4 s.
shot() {
  local name="$1" scene="$2"
  shift 2
  echo "$scene" > "$work/$name.scene"
  printf '%s\n' "$@" > "$work/$name.txt"
}
shot menu 0 'frames 60'
shot level01 1 'frames 240'
shot level12 12 'frames 240'
shot level25 25 'frames 240'
shot level38 38 'frames 240'
shot secret41 41 'frames 240'
shot space49 49 'frames 240'
shot spaceintro52 52 'frames 240'
shot win 1 'frames 90' 'click Level/UI/Fire' 'frames 240'
# Three shots aimed wide of everything: the level is lost.
shot gameover 1 'frames 90' 'keydown Left' 'frames 45' 'keyup Left' 'click Level/UI/Fire' 'frames 150' \
  'click Level/UI/Fire' 'frames 150' 'click Level/UI/Fire' 'frames 300'
sizes=(390x844 540x960 1280x720)

if $window; then
  # One window per screen and size, four at a time; the screenshot comes 30
  # frames after the lines' own frames.
  for size in "${sizes[@]}"; do
    for lines in "$work"/*.txt; do
      name="$(basename "$lines" .txt)"
      frames=$(( $(awk '$1 == "frames" { n += $2 } END { print n + 30 }' "$lines") ))
      printf '%s\0' "$size $(cat "$work/$name.scene") $lines $frames $out/window-$size-$name.png"
    done
  done | xargs -0 -P 4 -n 1 sh -c '
    set -- $1
    data="$(mktemp -d)"
    xvfb-run -a -s "-screen 0 1280x1024x24" "$0" --window "$1" --scene "$2" --script "$3" --frames "$4" \
      --screenshot "$5" --data-dir "$data" --mute > "$data/log" 2>&1 || { cat "$data/log" >&2; echo "screenshots: $5 failed" >&2; }
    rm -rf "$data"' "$game"
fi

if $browser; then
  node scripts/web-screenshots.mjs "$work" "$out" "${sizes[@]}"
fi
ls "$out" | wc -l | xargs echo "screenshots: in $out/:"
