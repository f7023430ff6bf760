#!/usr/bin/env bash
# Sets up what is missing, builds, and runs the whole test suite: the optimised build
# first, then the AddressSanitizer + UBSan build. Pass a preset name to run only that one.
set -euo pipefail
cd "$(dirname "$0")/.."
export SDL_AUDIODRIVER=dummy
presets=("${@:-release asan}")
for preset in ${presets[@]}; do
  echo "== $preset"
  scripts/setup.sh "$preset"
  ctest --preset "$preset"
done
