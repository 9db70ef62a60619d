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
# A character's frame count follows its stroke record; frames of an earlier count must not linger.
rm -f "$out"/game301_*_anim*.png "$out"/game301_*_stroke*.png
# fontconfig and pango keep their caches until exit; a sanitised generator must not fail on them.
export ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0

# Beside the folder, not in it: the smallest font size of each picture with
# words, one list a shard, for the tests of what a reader sees.
sizes="$out.text-sizes"
rm -rf "$sizes"
mkdir -p "$sizes"
pids=()
for (( i = 0; i < jobs; i++ )); do
    extra=()
    (( i == 0 )) && extra=(--texts)
    "$gen" --content "$content" --out "$out" --shard "$i" --shards "$jobs" --text-sizes "$sizes/$i.tsv" "${extra[@]}" &
    pids+=($!)
done
for pid in "${pids[@]}"; do wait "$pid"; done

"$here/sounds.sh" "$content" "$out" "$jobs"

# WenQuanYi Zen Hei: Micro Hei maps the caron and umlaut tone vowels (ǎ, ǚ, ...)
# to empty glyphs, which would blank out pinyin. The file is a TrueType
# collection; FreeType opens its first face through the .ttf name as well.
cp /usr/share/fonts/truetype/wqy/wqy-zenhei.ttc "$out/fonts/huawenyuanti.ttf"
cp /usr/share/doc/fonts-wqy-zenhei/copyright "$out/fonts/huawenyuanti.LICENSE.txt"
# The character animations are drawn from Arphic-licensed stroke outlines, whose licence goes with them.
cp "$content/strokes/ARPHICPL.TXT" "$out/game301_anim.LICENSE.txt"
# So are the stroke pictures and the centre lines the practice screen checks strokes against.
cp "$content/strokes/ARPHICPL.TXT" "$out/game301_strokes.LICENSE.txt"
cp "$content/app_config.plist" "$out/app_config.plist"
