#!/usr/bin/env bash
# Builds the C/C++ libraries the browser build links (SDL2, Bullet, SQLite) from Debian's own
# source packages, fetched through apt, into a per-machine cache outside the checkout. Only the
# parts the game uses are built, the three libraries side by side. A second run finds the stamp
# files and does nothing; a stamp names its recipe, so a changed recipe builds that library again.
#
# Usage: tools/web/build_third_party.sh CACHE_DIR
# The result: CACHE_DIR/prefix/{include,lib} plus CACHE_DIR/host-include (the header-only
# libraries the game uses, taken from the host's Debian packages).
set -euo pipefail
cache="${1:?usage: build_third_party.sh CACHE_DIR}"
mkdir -p "$cache"
cache="$(cd "$cache" && pwd)"
src="$cache/src"
prefix="$cache/prefix"
jobs="${PARKOUR_WEB_JOBS:-$(nproc)}"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
mkdir -p "$src" "$prefix/include" "$prefix/lib"

# Debian's sources through apt alone: a private apt directory holding a deb-src copy of the
# machine's own source entries, so no other host is asked and the system's apt state is untouched.
fetch_sources() {
  [ -f "$src/.fetched" ] && return 0
  local apt="$cache/apt"
  mkdir -p "$apt/sources.list.d" "$apt/lists/partial"
  : > "$apt/sources.list.d/deb-src.sources"
  local f
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    sed -e 's/^Types:.*/Types: deb-src/' "$f" >> "$apt/sources.list.d/deb-src.sources"
    echo >> "$apt/sources.list.d/deb-src.sources"
  done
  if [ -f /etc/apt/sources.list ]; then
    grep -E '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' > "$apt/sources.list.d/deb-src.list" || true
  fi
  local opts=(-o "Dir::Etc::SourceList=/dev/null" -o "Dir::Etc::SourceParts=$apt/sources.list.d"
              -o "Dir::State::Lists=$apt/lists")
  # apt's download user cannot write into a private folder under root's home.
  [ "$(id -u)" -eq 0 ] && opts+=(-o "APT::Sandbox::User=root")
  echo "web deps: fetching Debian's sources of libsdl2, bullet, sqlite3 through apt"
  apt-get "${opts[@]}" update -qq
  (cd "$src" && apt-get "${opts[@]}" source -qq libsdl2 bullet sqlite3 >/dev/null)
  touch "$src/.fetched"
}

# A library is built when its stamp is missing or names another recipe than the one below.
built() { [ -f "$prefix/.$1" ] && [ "$(cat "$prefix/.$1")" = "$2" ]; }

source_dir() {  # the unpacked tree of a source package: $1 = name prefix
  find "$src" -maxdepth 1 -mindepth 1 -type d -name "$1-*" | sort | tail -n1
}

# SDL: the window on the canvas, events (touch, keys, gamepads), timers and Web Audio. Its 2D
# renderer, haptics, sensors, power, locale, HID and the off-screen/disk drivers are left out.
sdl_options=(-DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_RENDER=OFF
             -DSDL_HAPTIC=OFF -DSDL_POWER=OFF -DSDL_SENSOR=OFF -DSDL_LOCALE=OFF -DSDL_MISC=OFF
             -DSDL_HIDAPI=OFF -DSDL_OFFSCREEN=OFF -DSDL_DISKAUDIO=OFF -DSDL2_DISABLE_SDL2MAIN=ON)
build_sdl() {
  local recipe="${sdl_options[*]}"
  built sdl2 "$recipe" && return 0
  local dir; dir="$(source_dir libsdl2)"
  echo "web deps: building SDL2 from $(basename "$dir")"
  rm -rf "$cache/build/sdl2" && mkdir -p "$cache/build/sdl2"
  (cd "$cache/build/sdl2" &&
    emcmake cmake "$dir" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
      "${sdl_options[@]}" >/dev/null &&
    emmake make -j"$jobs" >/dev/null && emmake make install >/dev/null)
  echo "$recipe" > "$prefix/.sdl2"
}

bullet_recipe="BulletDynamics BulletCollision LinearMath, single precision"
build_bullet() {
  built bullet "$bullet_recipe" && return 0
  local dir; dir="$(source_dir bullet)"
  echo "web deps: building Bullet from $(basename "$dir")"
  rm -rf "$cache/build/bullet" && mkdir -p "$cache/build/bullet"
  (cd "$cache/build/bullet" &&
    emcmake cmake "$dir" -DCMAKE_BUILD_TYPE=Release -DBUILD_SHARED_LIBS=OFF \
      -DBUILD_BULLET2_DEMOS=OFF -DBUILD_OPENGL3_DEMOS=OFF -DBUILD_EXTRAS=OFF \
      -DBUILD_UNIT_TESTS=OFF -DBUILD_PYBULLET=OFF -DBUILD_CPU_DEMOS=OFF \
      -DUSE_DOUBLE_PRECISION=OFF -DBUILD_ENET=OFF -DBUILD_CLSOCKET=OFF >/dev/null &&
    emmake make -j"$jobs" BulletDynamics BulletCollision LinearMath >/dev/null)
  mkdir -p "$prefix/include/bullet"
  (cd "$dir/src" && find . -name '*.h' -exec cp --parents {} "$prefix/include/bullet/" \;)
  find "$cache/build/bullet" -name 'libBullet*.a' -exec cp {} "$prefix/lib/" \;
  find "$cache/build/bullet" -name 'libLinearMath.a' -exec cp {} "$prefix/lib/" \;
  echo "$bullet_recipe" > "$prefix/.bullet"
}

sqlite_flags=(-DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_THREADSAFE=0 -DSQLITE_DEFAULT_MEMSTATUS=0
              -DSQLITE_OMIT_DEPRECATED -DSQLITE_OMIT_WAL)
build_sqlite() {
  local recipe="${sqlite_flags[*]}"
  built sqlite3 "$recipe" && return 0
  local dir; dir="$(source_dir sqlite3)"
  echo "web deps: building SQLite from $(basename "$dir")"
  rm -rf "$cache/build/sqlite3" && mkdir -p "$cache/build/sqlite3"
  # The source package is the full tree: its own makefile writes the one-file amalgamation
  # (a host step, with tclsh), which is then compiled for the browser. A page has no shared
  # memory between connections, so no WAL: the store keeps its rollback journal there.
  (cd "$cache/build/sqlite3" && "$dir/configure" --disable-tcl >/dev/null &&
    make sqlite3.c >/dev/null)
  (cd "$cache/build/sqlite3" &&
    emcc -O2 -c sqlite3.c -o sqlite3.o "${sqlite_flags[@]}" &&
    emar rcs "$prefix/lib/libsqlite3.a" sqlite3.o)
  cp "$cache/build/sqlite3/sqlite3.h" "$cache/build/sqlite3/sqlite3ext.h" "$prefix/include/"
  echo "$recipe" > "$prefix/.sqlite3"
}

# The header-only libraries (and stb's headers) come from the host's Debian packages; only their
# folders are exposed, never /usr/include as a whole (its C library is the host's, not the
# browser's).
link_host_headers() {
  local inc="$cache/host-include"
  mkdir -p "$inc"
  local d
  for d in glm nlohmann CLI stb; do
    if [ ! -e "/usr/include/$d" ]; then
      echo "web deps: /usr/include/$d is missing (run scripts/setup)" >&2
      exit 1
    fi
    ln -sfn "/usr/include/$d" "$inc/$d"
  done
}

# The three side by side: SQLite's one big file and each configure step run on one core while
# the others compile, so even two cores stay busy. Each one's output goes to its log, shown
# when it fails.
fetch_sources
mkdir -p "$cache/logs"
pids=() names=()
for lib in sdl bullet sqlite; do
  "build_$lib" > "$cache/logs/$lib.log" 2>&1 &
  pids+=($!) names+=("$lib")
done
failed=0
for i in "${!pids[@]}"; do
  if ! wait "${pids[$i]}"; then
    echo "web deps: building ${names[$i]} failed; its log ($cache/logs/${names[$i]}.log) ends:" >&2
    tail -n 30 "$cache/logs/${names[$i]}.log" >&2
    failed=1
  else
    grep -h '^web deps:' "$cache/logs/${names[$i]}.log" || true
  fi
done
[ "$failed" -eq 0 ] || exit 1
link_host_headers
echo "web deps: ready in $cache"
