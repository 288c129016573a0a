#!/usr/bin/env bash
# Installs every Debian package the game needs to build, test and run.
# Idempotent: does nothing when everything is there already.
#
#   scripts/setup.sh               the desktop game, its tests and tools
#   scripts/setup.sh web           also emscripten, and a deb-src entry so that
#                                  scripts/web-libs.sh can fetch library sources;
#                                  fonttools (the font subset), brotli and pigz
#                                  (the compressed copies of the site)
#   scripts/setup.sh web browser   also Debian's chromium, WebKit's MiniBrowser with
#                                  its WebDriver, and the browser test's npm
#                                  packages (npm ci, pinned by package-lock.json)
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
  cmake g++ make pkg-config
  libbox2d-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev
  fonts-dejavu-core  # the sans; the display face in content/fonts is a copy of fonts-dosis's
  fonts-dosis
  nlohmann-json3-dev zlib1g-dev
  libgtest-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  xvfb xauth
)
extra=()  # installed without their recommended packages
web=false browser=false
for part in "$@"; do
  case "$part" in
    web) web=true; extra+=(emscripten dpkg-dev fonttools brotli pigz) ;;
    browser) browser=true; extra+=(chromium nodejs webkit2gtk-driver) ;;
    *) echo "setup: unknown part '$part' (web, browser)" >&2; exit 2 ;;
  esac
done

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive

missing_of() {
  local p
  for p in "$@"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then echo "$p"; fi
  done
}

# apt-get's own output goes to a log, shown only when it fails.
apt() {
  local log
  log="$(mktemp -t trickshot-setup.XXXXXX)"
  if ! $sudo apt-get "$@" > "$log" 2>&1; then
    echo "setup: apt-get $1 failed (full output in $log):" >&2
    tail -n 20 "$log" >&2
    exit 1
  fi
  rm -f "$log"
}

# The web build's libraries are built from Debian's source packages.
updated=false
if $web && ! grep -rqsE '^(deb-src |Types:.*deb-src)' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  . /etc/os-release
  echo "setup: adding a deb-src entry for ${VERSION_CODENAME} to apt's sources" >&2
  printf 'Types: deb-src\nURIs: http://deb.debian.org/debian\nSuites: %s\nComponents: main\nSigned-By: /usr/share/keyrings/debian-archive-keyring.gpg\n' \
    "$VERSION_CODENAME" | $sudo tee /etc/apt/sources.list.d/trickshot-src.sources > /dev/null
  apt update -q
  updated=true
fi

mapfile -t missing < <(missing_of "${packages[@]}")
mapfile -t missing_extra < <(missing_of "${extra[@]}")
if $browser && ! command -v npm > /dev/null; then missing_extra+=(npm); fi
if [ ${#missing[@]} -gt 0 ] || [ ${#missing_extra[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]} ${missing_extra[*]}" >&2
  $updated || $sudo apt-get update -q > /dev/null 2>&1 || true
  if [ ${#missing[@]} -gt 0 ]; then apt install -y -q "${missing[@]}"; fi
  if [ ${#missing_extra[@]} -gt 0 ]; then apt install -y -q --no-install-recommends "${missing_extra[@]}"; fi
fi

# The browser test's packages, exactly as the lock file has them.
if $browser && { [ ! -e node_modules/.package-lock.json ] || [ package-lock.json -nt node_modules/.package-lock.json ]; }; then
  echo "setup: installing the browser test's npm packages (npm ci)" >&2
  npm ci --no-audit --no-fund --loglevel=error > /dev/null
fi
exit 0
