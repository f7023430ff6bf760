#!/usr/bin/env bash
# Start-up to the first complete main-menu frame in a window, measured from outside: the
# time is noted just before the program starts and the program prints when the first frame
# of the game scene was shown (--trace-startup). Runs under Xvfb when there is no display.
#   bench/startup.sh [runs] [forge binary]      prints each run and the median in ms
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-9}
forge=${2:-build/release/forge}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

one_run() {
  local start line shown
  start=$(date +%s%N)
  line=$("$forge" --data-dir "$data" --seconds 0.05 --trace-startup 2>/dev/null | grep '^startup:')
  shown=$(echo "$line" | awk '{print $(NF - 1)}')
  echo $(((shown - start) / 1000))
}

if [ -z "${DISPLAY:-}" ] && [ -z "${STARTUP_IN_XVFB:-}" ]; then
  exec env STARTUP_IN_XVFB=1 xvfb-run -a -s "-screen 0 1080x1920x24" "$0" "$runs" "$forge"
fi
"$forge" --data-dir "$data" --seconds 0.05 >/dev/null 2>&1  # first run writes the saves
times=()
for ((i = 0; i < runs; i++)); do times+=("$(one_run)"); done
printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR] = $1} END {
  for (i = 1; i <= NR; i++) printf "%.1f ms\n", a[i] / 1000
  printf "median %.1f ms to the complete main menu\n", a[int((NR + 1) / 2)] / 1000 }'
