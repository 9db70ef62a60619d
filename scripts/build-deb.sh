#!/usr/bin/env bash
# Builds the Debian package build/deb/versolark_<version>_<arch>.deb: a Release
# build with Debian's hardening flags, the sample assets, the launcher entry,
# icons and metainfo, packed by CPack with its dependencies computed by
# dpkg-shlibdeps; then checks the desktop entry, the metainfo and the package
# (lintian, failing on errors). Installs what it needs first.
#   scripts/build-deb.sh
# Install it with: sudo apt-get install ./build/deb/versolark_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
scripts/install-deps.sh scripts/debian-packages-deb.txt

export DEB_BUILD_MAINT_OPTIONS=hardening=+all
cppflags="$(dpkg-buildflags --get CPPFLAGS)"
cxxflags="$(dpkg-buildflags --get CXXFLAGS)"
cflags="$(dpkg-buildflags --get CFLAGS)"
ldflags="$(dpkg-buildflags --get LDFLAGS)"
build=build/deb
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DVERSOLARK_SANITIZE=OFF -DVERSOLARK_BENCHMARKS=OFF \
  -DCMAKE_SKIP_INSTALL_ALL_DEPENDENCY=ON \
  -DCMAKE_C_FLAGS="$cppflags $cflags" -DCMAKE_CXX_FLAGS="$cppflags $cxxflags" \
  -DCMAKE_EXE_LINKER_FLAGS="$ldflags" -DCMAKE_SHARED_LINKER_FLAGS="$ldflags"
cmake --build "$build" -j"$(nproc)" --target versolark versolark_content_tool versolark_assets versolark_install_files
rm -f "$build"/versolark_*.deb
(cd "$build" && cpack -G DEB)
deb="$(ls "$build"/versolark_*.deb)"

desktop-file-validate packaging/com.morvane.versolark.desktop
appstreamcli validate --no-net --pedantic packaging/com.morvane.versolark.metainfo.xml
lintian --fail-on error --info "$deb"
echo "built $deb"
