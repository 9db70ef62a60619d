#!/usr/bin/env bash
# Refreshes content/strokes/: the stroke records of the characters listed in
# characters.tsv, copied unchanged from the pinned hanzi-writer-data package,
# with the package's licence. Needs npm and the registry; the build never runs it.
#   fetch_strokes.sh [CONTENT_DIR]
set -euo pipefail

version=2.0.1
# sha512 of that version's tarball (the registry's "integrity", in hex).
sha512=9db43033e31aaf21a8abba4130864b09dde516ad379d7b89bb092ed7ee946e32f9f2e53ef4e50b55c324a0dbcdb894a8215edfd5b6cf45f0f80ff2d06b94bbaa

here=$(cd "$(dirname "$0")" && pwd)
content=$(cd "${1:-$here/../../content}" && pwd)
strokes=$content/strokes
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$work" && npm pack --silent "hanzi-writer-data@$version" >/dev/null)
tarball=$work/hanzi-writer-data-$version.tgz
if [[ $(sha512sum <"$tarball" | cut -d' ' -f1) != "$sha512" ]]; then
    echo "fetch_strokes.sh: hanzi-writer-data $version does not match its pinned checksum" >&2
    exit 1
fi
tar -xzf "$tarball" -C "$work"

mkdir -p "$strokes"
rm -f "$strokes"/*.json
while IFS= read -r glyph; do
    # A record is named by its character; nothing else may reach the path.
    if [[ -z $glyph || $glyph == */* || $glyph == .* ]]; then
        echo "fetch_strokes.sh: unusable character \"$glyph\" in characters.tsv" >&2
        exit 1
    fi
    if [[ ! -f $work/package/$glyph.json ]]; then
        echo "fetch_strokes.sh: hanzi-writer-data $version has no record for $glyph" >&2
        exit 1
    fi
    cp "$work/package/$glyph.json" "$strokes/$glyph.json"
done < <(awk -F'\t' '!/^#/ && NF > 1 { print $2 }' "$content/characters.tsv")
cp "$work/package/ARPHICPL.TXT" "$strokes/ARPHICPL.TXT"
echo "fetch_strokes.sh: $(ls "$strokes"/*.json | wc -l) records of hanzi-writer-data $version in $strokes"
