#!/usr/bin/env bash
# Installs the build into a fresh prefix, checks that every file a desktop
# expects is there, then starts the installed binary with no --assets and a
# per-user data folder: it must find its assets beside itself, reach the menu,
# and write nothing into the installed tree.
#   installed_tree_test.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build=$1 source=$2
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
prefix="$work/usr"
cmake --install "$build" --prefix "$prefix" > "$work/install.log"

expected=(
  bin/versolark
  bin/versolark_content
  share/versolark/strings.plist
  share/versolark/app_config.plist
  share/versolark/gushici.db
  share/versolark/gushigequ.db
  share/versolark/fonts/huawenyuanti.ttf
  share/applications/com.morvane.versolark.desktop
  share/metainfo/com.morvane.versolark.metainfo.xml
  share/man/man1/versolark.1.gz
  share/man/man1/versolark_content.1.gz
  share/doc/versolark/copyright
  share/doc/versolark/changelog.gz
  share/versolark/hanzi-pinyin/hanzi.tsv
)
for size in 32 48 64 128 256 512; do expected+=("share/icons/hicolor/${size}x${size}/apps/com.morvane.versolark.png"); done
status=0
for file in "${expected[@]}"; do
  [ -e "$prefix/$file" ] || { echo "missing after install: $file"; status=1; }
done
# Each icon is as large as the folder it is in says.
for size in 32 48 64 128 256 512; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/com.morvane.versolark.png"
  [ -f "$icon" ] || continue
  read -r w h < <(od -An -tu1 -j16 -N8 "$icon" | awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8 }')
  [ "$w" = "$size" ] && [ "$h" = "$size" ] || { echo "icon $size is ${w}x$h"; status=1; }
done
[ "$status" -eq 0 ] || exit 1

# Nothing of the run may land in the installed tree.
find "$prefix" -printf '%p %s %T@\n' | sort > "$work/before.txt"
printf 'wait 6\nexpect screen MenuSence\nshot menu\n' > "$work/tour.script"
mkdir -p "$work/home" "$work/shots"
(cd "$work" && HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" \
  "$prefix/bin/versolark" --headless --script "$work/tour.script" --shots "$work/shots" --events "$work/events.jsonl")
[ -s "$work/shots/menu.png" ] || { echo "the installed app wrote no screenshot"; exit 1; }
grep -q '"ev":"screen","name":"MenuSence"' "$work/events.jsonl" || { echo "the installed app never reached the menu"; exit 1; }
[ -d "$work/home/.local/share/versolark" ] || { echo "no data folder under XDG_DATA_HOME"; exit 1; }
find "$prefix" -printf '%p %s %T@\n' | sort > "$work/after.txt"
if ! diff "$work/before.txt" "$work/after.txt"; then
  echo "the run changed the installed tree"
  exit 1
fi
# The installed importer runs with the reading tables installed beside it.
"$prefix/bin/versolark_content" --db "$work/poems.db" --authors "$source/content/poems/authors.json" \
  --poems "$source/content/poems/gushici.json" \
  > "$work/import.log" 2>&1 || { cat "$work/import.log"; echo "the installed importer failed"; exit 1; }
echo "installed tree: ${#expected[@]} files checked, the app ran from it with no options"
