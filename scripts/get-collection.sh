#!/usr/bin/env bash
# Fetches the pinned public collection chinese-poetry from the npm registry,
# checks its tarball against the pinned sha512 integrity (the registry's too),
# unpacks it beside its licence and imports every verse collection of it into
# one content database:
#   scripts/get-collection.sh OUT.db
# The package is kept in $VERSOLARK_CACHE (default ~/.cache/versolark) and not
# fetched again while it matches. The importer is build/release's, built when
# missing; $VERSOLARK_CONTENT names another one. Needs npm and the network;
# the build never runs it.
set -euo pipefail

version=2.0.1
integrity=sha512-KtYARvV7CWNtax0na9+Jn6PlhGgSoid7PWyDzXI4KsCEm2odZcqEQyval5koaLygZnM/EQ3lfJ//25K8p3uHNg==

if [[ $# -ne 1 || $1 == -* ]]; then
    echo "usage: scripts/get-collection.sh OUT.db" >&2
    exit 2
fi
out=$1
here=$(cd "$(dirname "$0")/.." && pwd)
cache=${VERSOLARK_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/versolark}
tarball=$cache/chinese-poetry-$version.tgz
package=$cache/chinese-poetry-$version

integrity_of() {
    echo "sha512-$(openssl dgst -sha512 -binary "$1" | base64 -w0)"
}

mkdir -p "$cache"
if [[ ! -f $tarball || $(integrity_of "$tarball") != "$integrity" ]]; then
    command -v npm >/dev/null || { echo "get-collection.sh: needs npm (apt-get install npm)" >&2; exit 1; }
    registry=$(npm view "chinese-poetry@$version" dist.integrity)
    if [[ $registry != "$integrity" ]]; then
        echo "get-collection.sh: the registry gives chinese-poetry $version as $registry, not the pinned $integrity" >&2
        exit 1
    fi
    work=$(mktemp -d "$cache/fetch.XXXXXX")
    trap 'rm -rf "$work"' EXIT
    (cd "$work" && npm pack --silent "chinese-poetry@$version" >/dev/null)
    if [[ $(integrity_of "$work/chinese-poetry-$version.tgz") != "$integrity" ]]; then
        echo "get-collection.sh: chinese-poetry $version does not match its pinned integrity" >&2
        exit 1
    fi
    mv "$work/chinese-poetry-$version.tgz" "$tarball"
    rm -rf "$package"
fi
if [[ ! -f $package/.unpacked ]]; then
    rm -rf "$package"
    mkdir -p "$package"
    tar -xzf "$tarball" -C "$package" --strip-components=1 --no-same-owner
    touch "$package/.unpacked"
fi
# The package's MIT licence goes with the database made from it.
mkdir -p "$(dirname "$out")"
cp "$package/LICENSE" "$(dirname "$out")/chinese-poetry-LICENSE"

importer=${VERSOLARK_CONTENT:-$here/build/release/tools/content/versolark_content}
if [[ ! -x $importer ]]; then
    cmake -S "$here" -B "$here/build/release" -DCMAKE_BUILD_TYPE=Release -DVERSOLARK_SANITIZE=OFF \
        -DVERSOLARK_BENCHMARKS=OFF >/dev/null
    cmake --build "$here/build/release" -j"$(nproc)" --target versolark_content_tool >/dev/null
fi
"$importer" --db "$out" --chinese-poetry-package "$package"
