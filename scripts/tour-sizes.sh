#!/usr/bin/env bash
# Plays the headless tour of ./run at six window sizes, from a 5:3 phone to
# a 4:3 tablet and a 20:9 phone, each into its own folder:
# shots/sizes/<W>x<H>/ (or under the folder given as the first argument).
set -euo pipefail
cd "$(dirname "$0")/.."
root="${1:-shots/sizes}"
sizes=(800x480 1280x720 1024x768 1920x1200 2048x1536 2400x1080)
for size in "${sizes[@]}"; do
  # Without a display ./run plays the tour; the build is done by the first.
  DISPLAY= WAYLAND_DISPLAY= ./run --size "$size" --shots "$root/$size" >/dev/null
  echo "$size: $(ls -1 "$root/$size"/*.png | wc -l) screenshots in $root/$size"
done
