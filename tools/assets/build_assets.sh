#!/usr/bin/env bash
# Writes the sample asset folder: pictures and texts (generator shards run in
# parallel), then the sounds, the font and the app configuration.
#   build_assets.sh GENERATOR CONTENT_DIR OUT_DIR
# VERSOLARK_ASSET_JOBS sets the parallelism (default: the cores, at most 8).
set -euo pipefail

gen=$1 content=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
jobs=${VERSOLARK_ASSET_JOBS:-$(nproc)}
(( jobs > 8 )) && jobs=8
(( jobs < 1 )) && jobs=1

mkdir -p "$out/fonts"
# fontconfig and pango keep their caches until exit; a sanitised generator must not fail on them.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

pids=()
for (( i = 0; i < jobs; i++ )); do
    extra=()
    (( i == 0 )) && extra=(--texts)
    "$gen" --content "$content" --out "$out" --shard "$i" --shards "$jobs" "${extra[@]}" &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

"$here/sounds.sh" "$content" "$out" "$jobs"

# WenQuanYi Micro Hei is a TrueType collection; FreeType opens it by this name as well.
font_dir=/usr/share/fonts/truetype/wqy
cp "$font_dir/wqy-microhei.ttc" "$out/fonts/huawenyuanti.ttf"
cp /usr/share/doc/fonts-wqy-microhei/copyright "$out/fonts/huawenyuanti.LICENSE.txt"
cp "$content/app_config.plist" "$out/app_config.plist"
