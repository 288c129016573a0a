#!/usr/bin/env bash
# Installs every Debian package the game needs to build, test and run.
# Idempotent: does nothing when everything is there already.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  libbox2d-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev fonts-dejavu-core
  nlohmann-json3-dev
  libgtest-dev libbenchmark-dev
  clang-14 libclang-rt-14-dev
  xvfb xauth
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

# One line says what is installed; apt-get's own output goes to a log,
# shown only when it fails.
echo "setup: installing ${missing[*]}" >&2
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
log="$(mktemp -t trickshot-setup.XXXXXX)"
if ! { $sudo apt-get update -q || true; $sudo apt-get install -y -q "${missing[@]}"; } > "$log" 2>&1; then
  echo "setup: apt-get failed (full output in $log):" >&2
  tail -n 20 "$log" >&2
  exit 1
fi
rm -f "$log"
