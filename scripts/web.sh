#!/usr/bin/env bash
# The web build: ./play --web [--no-serve] [--port N] [--host H]
#
# Sets up what is missing (emscripten, the libraries built once into a cache
# folder, see scripts/web-libs.sh), builds the game in build-web-tree/, puts
# the site together in build-web/ (the game's files and nothing else, with
# their .br and .gz copies: scripts/web-site.py), prints its download size and
# serves build-web/ at http://HOST:PORT/ until Ctrl-C (scripts/web-serve.py;
# default 127.0.0.1:8080; --host 0.0.0.0 opens it to phones on the same network).
set -euo pipefail
cd "$(dirname "$0")/.."

serve=true port=8080 host=127.0.0.1
while [ $# -gt 0 ]; do
  case "$1" in
    --web) ;;
    --no-serve) serve=false ;;
    --port)
      [[ "${2:-}" =~ ^[0-9]+$ ]] && [ "$2" -ge 1 ] && [ "$2" -le 65535 ] ||
        { echo "trickshot: --port wants a port number, 1 to 65535 (see --help)" >&2; exit 2; }
      port="$2"; shift ;;
    --host)
      [ -n "${2:-}" ] || { echo "trickshot: --host wants an address, such as 0.0.0.0 (see --help)" >&2; exit 2; }
      host="$2"; shift ;;
    *) echo "trickshot: \"$1\" does not go with --web (--no-serve, --port N, --host H)" >&2; exit 2 ;;
  esac
  shift
done

scripts/setup.sh web
prefix="$(scripts/web-libs.sh | tail -n1)"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"  # emscripten's helpers, for a Node from outside Debian

# build-web/ once held the build tree itself, which was then served with it.
if [ -e build-web/CMakeCache.txt ]; then rm -rf build-web; fi

# -O2: the same download as -O3, linked in half the time.
log=build-web.log
if ! { emcmake cmake -S . -B build-web-tree -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
         -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" &&
       cmake --build build-web-tree -j"$(nproc)" &&
       python3 scripts/web-site.py build-web-tree web build-web; } > "$log" 2>&1; then
  grep -E 'error|Error' "$log" | head -n 30 >&2
  echo "trickshot: the web build failed; the whole log is $log" >&2
  exit 1
fi
rm -f "$log"

# What a browser that takes Brotli moves for the game's files, and what they unpack to.
size() { stat -c %s "build-web/$1"; }
sent() { if [ -e "build-web/$1.br" ]; then size "$1.br"; else size "$1"; fi; }
awk -v w="$(sent trickshot.wasm)" -v j="$(sent trickshot.js)" -v d="$(sent trickshot.data)" \
    -v u="$(( $(size trickshot.wasm) + $(size trickshot.js) + $(size trickshot.data) ))" 'BEGIN {
  printf "web build in build-web/: download %.2f MB (wasm %.2f, js %.2f, data %.2f), %.2f MB unpacked\n",
         (w + j + d) / 1e6, w / 1e6, j / 1e6, d / 1e6, u / 1e6 }'

$serve || exit 0
echo "Trickshot is served at http://$host:$port/ (Ctrl-C stops)"
if [ "$host" = 0.0.0.0 ]; then
  for address in $(hostname -I 2>/dev/null); do
    case "$address" in *:*) ;; *) echo "  on a phone on the same network: http://$address:$port/" ;; esac
  done
fi
exec python3 scripts/web-serve.py build-web --host "$host" --port "$port" > /dev/null
