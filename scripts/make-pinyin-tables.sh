#!/usr/bin/env bash
# Rebuilds content/hanzi-pinyin/hanzi.tsv and phrases.tsv from their pinned
# sources: Unihan_Readings and Unihan_Variants from Debian's unicode-data and the npm package
# @pinyin-pro/data, whose tarball is checked against the registry's sha512.
# The build reads the committed tables and never needs this script.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
version=1.3.1
integrity=sha512-7SLDd8Q31U8lvZ6BtRFaZrTfQ4p01g+q/VFqpMRG0dAAsuBKMl59pAOsbLsRL2m3+SgW0zzztrQyAtHSvijMIQ==

if ! dpkg-query -W -f='${Status}' unicode-data 2>/dev/null | grep -q "install ok installed"; then
  sudo_cmd=()
  [ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends unicode-data
fi
unihan="$(dpkg -L unicode-data | grep '/Unihan_Readings.txt' | head -n1)"
variants="$(dpkg -L unicode-data | grep '/Unihan_Variants.txt' | head -n1)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
(cd "$work" && npm pack --silent "@pinyin-pro/data@$version" >/dev/null)
tarball="$work/pinyin-pro-data-$version.tgz"
actual="sha512-$(openssl dgst -sha512 -binary "$tarball" | base64 -w0)"
if [ "$actual" != "$integrity" ]; then
  echo "@pinyin-pro/data $version: checksum $actual, expected $integrity" >&2
  exit 1
fi
tar -xzf "$tarball" -C "$work" package/json/complete.json
python3 "$root/tools/content/make_pinyin_tables.py" "$unihan" "$variants" "$work/package/json/complete.json" \
  "$root/content/hanzi-pinyin"
