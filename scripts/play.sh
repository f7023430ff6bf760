#!/usr/bin/env bash
# Sets up what is missing, builds the game (only the game: no tests, no benchmarks) and
# starts it. With no display it runs the game headless. Arguments go to the game (see
# --help); relative paths in them are read from the folder this script is called from.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
"$root/scripts/setup.sh" release forge
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
fi
exec "$root/build/release/forge" "$@"
