#!/usr/bin/env bash
# Builds the libraries of the web build (SDL2, FreeType, SDL2_ttf, SDL2_image, Box2D, zlib)
# with emscripten from Debian's source packages, once, into a cache folder
# outside the work tree, and prints nothing when they are there already.
# Prints the cache's install prefix on the last line.
#
#   scripts/web-libs.sh            build what is missing
#   TRICKSHOT_WEB_CACHE=DIR ...    another cache folder
#
# Each library is built with only what the game uses: no tests, no samples,
# no shared libraries, SDL without joystick, haptic, sensor and the like.
#
# Two builds at once (./play --web beside ./test) take turns: the first holds
# a lock on the cache folder, the second waits and then finds the libraries
# built. Sources are unpacked and libraries built in temporary folders, so a
# build that is killed leaves nothing half-made under a final name.
set -euo pipefail

cache="${TRICKSHOT_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/trickshot-web}"
prefix="$cache/prefix"
jobs="${TRICKSHOT_WEB_JOBS:-$(nproc)}"
# Raise when the flags below change: every library is then built again.
recipe=1

# Node from outside Debian does not look in Debian's module folder, where
# emscripten's own helpers (acorn) live.
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"

mkdir -p "$cache/src" "$cache/build" "$prefix"

exec 9> "$cache/.lock"
if ! flock -n 9; then
  echo "web-libs: waiting for another build of the libraries in $cache" >&2
  flock 9
fi

# The unpacked source folder of a Debian source package, fetched if missing.
source_of() {
  local package="$1" dir
  dir="$(find "$cache/src" -maxdepth 1 -mindepth 1 -type d -name "$2-[0-9]*" | head -n1)"
  if [ -z "$dir" ]; then
    echo "web-libs: fetching the source of $package" >&2
    local unpack
    unpack="$(mktemp -d "$cache/src/.fetch-$package.XXXXXX")"
    (cd "$unpack" && apt-get source -q "$package" > "$cache/src/$package.log" 2>&1) || {
      cat "$cache/src/$package.log" >&2
      rm -rf "$unpack"
      echo "web-libs: 'apt-get source $package' failed (is the deb-src entry there? scripts/setup.sh web adds it)" >&2
      exit 1
    }
    dir="$(find "$unpack" -maxdepth 1 -mindepth 1 -type d -name "$2-[0-9]*" | head -n1)"
    [ -n "$dir" ] || { echo "web-libs: 'apt-get source $package' unpacked no $2-VERSION folder" >&2; exit 1; }
    mv "$dir" "$cache/src/"
    dir="$cache/src/$(basename "$dir")"
    rm -rf "$unpack"
  fi
  echo "$dir"
}

# build NAME SOURCE-DIR CMAKE-OPTIONS...: configure, build and install once.
build() {
  local name="$1" src="$2"
  shift 2
  local stamp="$prefix/.$name-$recipe-$(basename "$src")"
  [ -e "$stamp" ] && return 0
  echo "web-libs: building $name from $(basename "$src")" >&2
  local dir log="$cache/build/$name.log"
  dir="$(mktemp -d "$cache/build/$name.XXXXXX")"
  if ! { emcmake cmake -S "$src" -B "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
           -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF "$@" &&
         cmake --build "$dir" -j"$jobs" && cmake --install "$dir"; } > "$log" 2>&1; then
    tail -n 40 "$log" >&2
    rm -rf "$dir"
    echo "web-libs: $name failed; the whole log is $log" >&2
    exit 1
  fi
  rm -rf "$dir"
  touch "$stamp.tmp" && mv "$stamp.tmp" "$stamp"
}

off() { for o in "$@"; do printf -- '-D%s=OFF ' "$o"; done; }

# shellcheck disable=SC2046
build sdl2 "$(source_of libsdl2 libsdl2)" \
  -DSDL_STATIC=ON -DSDL_SHARED=OFF -DSDL_TEST=OFF -DSDL2_DISABLE_SDL2MAIN=ON -DSDL_OPENGLES=ON \
  $(off SDL_JOYSTICK SDL_HAPTIC SDL_HIDAPI SDL_POWER SDL_SENSOR SDL_LOCALE SDL_MISC SDL_FILESYSTEM \
        SDL_LOADSO SDL_CPUINFO SDL_OPENGL SDL_DISKAUDIO SDL_DUMMYAUDIO SDL_OFFSCREEN SDL_CCACHE SDL_PTHREADS)

# FreeType with the modules of web/freetype-modules.h only (its own list names
# every driver, each linked in with all its code) and the options of
# web/freetype-options.h. Both are copied into the cache under their hash,
# which the stamp names, so a change to either builds FreeType again.
web="$(cd "$(dirname "$0")/.." && pwd)/web"
ft_hash="$(cat "$web/freetype-modules.h" "$web/freetype-options.h" | sha256sum | cut -c1-8)"
ft_config="$cache/freetype-config-$ft_hash"
mkdir -p "$ft_config"
cp "$web/freetype-modules.h" "$web/freetype-options.h" "$ft_config/"
# shellcheck disable=SC2046
build "freetype-$ft_hash" "$(source_of freetype freetype)" \
  $(off FT_REQUIRE_ZLIB FT_REQUIRE_BZIP2 FT_REQUIRE_PNG FT_REQUIRE_HARFBUZZ FT_REQUIRE_BROTLI) \
  -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  "-DCMAKE_C_FLAGS=-DFT_CONFIG_MODULES_H=\\\"$ft_config/freetype-modules.h\\\" -DFT_CONFIG_OPTIONS_H=\\\"$ft_config/freetype-options.h\\\""

# shellcheck disable=SC2046
build sdl2_ttf "$(source_of libsdl2-ttf libsdl2-ttf)" \
  $(off SDL2TTF_SAMPLES SDL2TTF_VENDORED SDL2TTF_HARFBUZZ CMAKE_POSITION_INDEPENDENT_CODE)

# SDL2_image for the SVG art only: its own SVG loader, no other image format.
# shellcheck disable=SC2046
build sdl2_image "$(source_of libsdl2-image libsdl2-image)" \
  -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_BACKEND_STB=OFF \
  $(off SDL2IMAGE_SAMPLES SDL2IMAGE_TESTS SDL2IMAGE_VENDORED SDL2IMAGE_DEPS_SHARED SDL2IMAGE_AVIF SDL2IMAGE_BMP \
        SDL2IMAGE_GIF SDL2IMAGE_JPG SDL2IMAGE_JXL SDL2IMAGE_LBM SDL2IMAGE_PCX SDL2IMAGE_PNG SDL2IMAGE_PNM \
        SDL2IMAGE_QOI SDL2IMAGE_TGA SDL2IMAGE_TIF SDL2IMAGE_WEBP SDL2IMAGE_XCF SDL2IMAGE_XPM SDL2IMAGE_XV \
        CMAKE_POSITION_INDEPENDENT_CODE)

# shellcheck disable=SC2046
build box2d "$(source_of box2d box2d)" $(off BOX2D_BUILD_UNIT_TESTS BOX2D_BUILD_TESTBED BOX2D_BUILD_DOCS)

# zlib (share codes) is a handful of C files: compiled straight into libz.a,
# as its own CMake build also makes a shared library and examples. FreeType
# carries a zlib of its own, so every name of this one takes zlib's "z_"
# prefix (Z_PREFIX, set in the installed zconf.h for the game's code too;
# its message table, which Z_PREFIX leaves alone, is renamed by hand).
zlib_src="$(source_of zlib zlib)"
zlib_stamp="$prefix/.zlib-$recipe-$(basename "$zlib_src")"
if [ ! -e "$zlib_stamp" ]; then
  echo "web-libs: building zlib from $(basename "$zlib_src")" >&2
  zlib_dir="$cache/build/zlib"
  rm -rf "$zlib_dir" && mkdir -p "$zlib_dir" "$prefix/lib" "$prefix/include"
  for f in adler32 compress crc32 deflate infback inffast inflate inftrees trees uncompr zutil; do
    emcc -O2 -DZ_PREFIX -Dz_errmsg=z_trickshot_errmsg -c "$zlib_src/$f.c" -o "$zlib_dir/$f.o"
  done
  emar rcs "$prefix/lib/libz.a" "$zlib_dir"/*.o
  cp "$zlib_src/zlib.h" "$prefix/include/"
  { echo "#define Z_PREFIX"; cat "$zlib_src/zconf.h"; } > "$prefix/include/zconf.h"
  rm -rf "$zlib_dir"
  touch "$zlib_stamp"
fi

# nlohmann/json is headers only: Debian's own copy (nlohmann-json3-dev), with
# its CMake files, so that the web build finds it inside the prefix.
# copy_into FOLDER TARGET: FOLDER copied beside TARGET's parent under a
# temporary name, then renamed to TARGET.
copy_into() {
  local staging
  staging="$(mktemp -d "$(dirname "$2")/.copy.XXXXXX")"
  cp -r "$1/." "$staging/"
  mv "$staging" "$2"
}
mkdir -p "$prefix/include" "$prefix/share/cmake"
[ -e "$prefix/include/nlohmann/json.hpp" ] || { rm -rf "$prefix/include/nlohmann"; copy_into /usr/include/nlohmann "$prefix/include/nlohmann"; }
[ -e "$prefix/share/cmake/nlohmann_json" ] || copy_into /usr/share/cmake/nlohmann_json "$prefix/share/cmake/nlohmann_json"

echo "$prefix"
