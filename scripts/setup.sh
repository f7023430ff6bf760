#!/usr/bin/env bash
# Installs what the build needs (Debian packages, pinned npm packages), then configures
# and builds one preset. Safe to run again: it only installs and builds what is missing.
#   scripts/setup.sh [preset [target...]]   preset: release (default), debug, asan;
#                                            targets: what to build (default: everything)
set -euo pipefail
cd "$(dirname "$0")/.."
preset=${1:-release}
targets=("${@:2}")

packages=(cmake ninja-build g++ pkg-config python3
  libsdl2-dev libsdl2-mixer-dev libsdl2-image-dev libharfbuzz-dev libfribidi-dev
  libfreetype-dev libsqlite3-dev libsodium-dev libcurl4-openssl-dev nlohmann-json3-dev
  zlib1g-dev libgtest-dev libgmock-dev libbenchmark-dev libtweeny-dev xvfb xauth ccache)

missing=()
# Node.js may come from elsewhere than Debian (its own npm then conflicts with Debian's):
# ask Debian for it only when no npm is on the PATH.
command -v npm >/dev/null || packages+=(nodejs npm)
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  echo "Installing Debian packages: ${missing[*]}"
  sudo_cmd=()
  [ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
fi

# npm packages (font, icons, coloured pictures) install into build/npm, pinned by the lock file.
npm_dir=build/npm
if ! cmp -s assets/npm/package-lock.json "$npm_dir/package-lock.json" || [ ! -d "$npm_dir/node_modules" ]; then
  echo "Installing npm packages into $npm_dir"
  mkdir -p "$npm_dir"
  cp assets/npm/package.json assets/npm/package-lock.json "$npm_dir/"
  (cd "$npm_dir" && npm ci --no-audit --no-fund --silent)
fi

# ccache keeps objects across clean clones on this machine: the base folder and no
# hashed build folder let another checkout of the same sources hit the same entries.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake --preset "$preset" >/dev/null
if ((${#targets[@]})); then
  cmake --build --preset "$preset" --target "${targets[@]}" -- -k 0
else
  cmake --build --preset "$preset" -- -k 0
fi
