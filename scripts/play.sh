#!/usr/bin/env bash
# Sets up what is missing, builds, and starts the game. With no display it runs the
# game headless. Arguments go to the game (see --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh release
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  export SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
fi
exec build/release/forge "$@"
