#!/usr/bin/env bash
# Tries the README's two commands the way a new user would: makes a minimal
# Debian 12 root (debootstrap --variant=minbase, plus git), clones a commit
# into it, and runs there, as root in a chroot, the package install, ./test,
# ./run (the headless tour), a build with the benchmarks, the Debian package
# (scripts/build-deb.sh) and the tour again from the installed package with no
# options, whose screenshots must have the build tree's names. Prints the time
# of each step and stops at the first failure with its exit code.
#   sudo scripts/fresh-machine-check.sh [--keep] [--commit REV] [WORK_DIR]
# REV defaults to HEAD (commits only: uncommitted changes are not tried).
# WORK_DIR (default /tmp/versolark-fresh) lies outside the repository and is
# wiped first; it must be new, empty or left by an earlier check. The root is
# removed after a passing run unless --keep is given, and kept after a failure
# for a look inside. The Debian mirror is the one this machine's apt uses for
# bookworm (VERSOLARK_DEBIAN_MIRROR overrides it). Needs root, the network and
# the Debian archive; installs debootstrap when it is missing.
set -euo pipefail

usage="usage: $0 [--keep] [--commit REV] [WORK_DIR]"
keep=0
rev=HEAD
while [ $# -gt 0 ]; do
  case "$1" in
    --keep) keep=1 ;;
    --commit)
      [ $# -ge 2 ] || { echo "$usage" >&2; exit 2; }
      rev=$2
      shift
      ;;
    -*) echo "$usage" >&2; exit 2 ;;
    *) break ;;
  esac
  shift
done
[ $# -le 1 ] || { echo "$usage" >&2; exit 2; }
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
work="$(realpath -m "${1:-/tmp/versolark-fresh}")"
root="$work/root"
logs="$work/logs"
marker="$work/.fresh-machine-check"
suite=bookworm
checkout=/root/versolark

fail() {
  echo "fresh-machine-check: $*" >&2
  exit 2
}

[ "$(id -u)" -eq 0 ] || fail "needs root (debootstrap, mount and chroot)"
case "$work/" in
  "$repo"/*) fail "the work folder must lie outside the repository: $work" ;;
esac
if [ -d "$work" ] && [ ! -f "$marker" ] && [ -n "$(ls -A "$work")" ]; then
  fail "$work is not empty and not from an earlier check; give another folder"
fi

# The URI of the first deb822 or one-line apt source that serves the suite.
host_mirror() {
  local wanted=$1 file sources=()
  for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    if [ -f "$file" ]; then sources+=("$file"); fi
  done
  [ ${#sources[@]} -gt 0 ] || return 0
  awk -v suite="$wanted" '
    FNR == 1 { uri = "" }
    /^URIs:/ { uri = $2 }
    /^Suites:/ { for (i = 2; i <= NF; i++) if ($i == suite && uri != "") { print uri; exit } }
    /^deb / { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { if ($(i + 1) == suite) { print $i; exit } break } }
  ' "${sources[@]}"
}

mirror="${VERSOLARK_DEBIAN_MIRROR:-$(host_mirror "$suite")}"
mirror="${mirror:-http://deb.debian.org/debian}"
security="$(host_mirror "$suite-security")"
security="${security:-http://deb.debian.org/debian-security}"
commit="$(git -C "$repo" rev-parse --verify "$rev^{commit}")" || fail "no such commit: $rev"
if [ "$rev" = HEAD ] && [ -n "$(git -C "$repo" status --porcelain)" ]; then
  echo "note: uncommitted changes are not part of the check"
fi

steps=()
times=()
mounted=()
running=

# The processes still running inside the root (an interrupted step leaves
# them), found by their root folder.
inside_pids() {
  local dir pid_root
  for dir in /proc/[0-9]*; do
    pid_root="$(readlink "$dir/root" 2>/dev/null)" || continue
    case "$pid_root/" in
      "$root"/*) echo "${dir#/proc/}" ;;
    esac
  done
}

stop_inside() {
  local pids tries signal
  for signal in TERM KILL; do
    mapfile -t pids < <(inside_pids)
    [ ${#pids[@]} -gt 0 ] || return 0
    kill -s "$signal" "${pids[@]}" 2>/dev/null || true
    for ((tries = 0; tries < 50; tries++)); do
      [ -z "$(inside_pids)" ] && return 0
      sleep 0.1
    done
  done
}

unmount_all() {
  local i
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do
    umount "${mounted[i]}" || umount -l "${mounted[i]}" || true
  done
  mounted=()
}

summary() {
  local i
  echo
  echo "fresh-machine-check of $commit on Debian $suite ($mirror)"
  for i in "${!steps[@]}"; do
    printf '  %-12s %s\n' "${steps[i]}" "${times[i]}"
  done
  if [ -n "$running" ]; then printf '  %-12s %s\n' "$running" "interrupted"; fi
}

on_exit() {
  local status=$?
  stop_inside
  unmount_all
  summary
  if [ "$status" -eq 0 ] && [ "$keep" -eq 0 ]; then
    rm -rf --one-file-system "$root"
  elif [ -d "$root" ]; then
    echo "  root kept in $root, logs in $logs"
  fi
  exit "$status"
}

# Runs one named step with its output in logs/NAME.log and records its time;
# on failure shows the end of the log and ends the check with the step's code.
step() {
  local name=$1 start status=0
  shift
  echo "== $name"
  running=$name
  start=$(date +%s)
  # In the background so that errexit still holds inside the step.
  "$@" > "$logs/$name.log" 2>&1 &
  wait $! || status=$?
  running=
  steps+=("$name")
  times+=("$(elapsed $(($(date +%s) - start)))")
  if [ -f "$logs/$name.note" ]; then times[-1]+="  $(cat "$logs/$name.note")"; fi
  if [ "$status" -ne 0 ]; then
    times[-1]+="  FAILED (exit $status), the end of its log is above"
    echo "-- $name failed (exit $status); the end of $logs/$name.log:"
    tail -n 40 "$logs/$name.log"
    exit "$status"
  fi
}

elapsed() {
  printf '%dm%02ds' $(($1 / 60)) $(($1 % 60))
}

bind() {
  mkdir -p "$2"
  mount --bind "$1" "$2"
  mounted+=("$2")
  mount --make-rslave "$2"
}

mount_system() {
  mount -t proc proc "$root/proc"
  mounted+=("$root/proc")
  mount -t sysfs sysfs "$root/sys"
  mounted+=("$root/sys")
  bind /dev "$root/dev"
  bind /dev/pts "$root/dev/pts"
  bind /dev/shm "$root/dev/shm"
}

# A login shell of root inside the root, with nothing of this session's
# environment (no display, so ./run plays the headless tour).
inside() {
  chroot "$root" /usr/bin/env -i HOME=/root USER=root LOGNAME=root TERM=dumb \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
    /bin/bash -lc "cd $checkout && $1"
}

install_debootstrap() {
  command -v debootstrap > /dev/null && return 0
  echo "installing debootstrap"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends debootstrap
}

make_root() {
  debootstrap --variant=minbase --include=git,ca-certificates "$suite" "$root" "$mirror"
  cat > "$root/etc/apt/sources.list" << EOF
deb $mirror $suite main
deb $mirror $suite-updates main
deb $security $suite-security main
EOF
}

clone_commit() {
  git clone --quiet --no-checkout "$repo" "$root$checkout"
  git -C "$root$checkout" checkout --quiet --detach "$commit"
}

# ./test in one go, its output watched so that the build and the test run get
# their own times (the test run starts at CTest's "Test project" line); the
# split and CTest's tally go into the step's note.
test_timed() {
  local start status=0
  start=$(date +%s)
  inside ./test | stamp_ctest_start "$start" || status=$?
  {
    if [ -f "$logs/build.seconds" ]; then
      printf 'build %s, tests %s; ' "$(elapsed "$(cat "$logs/build.seconds")")" \
        "$(elapsed $(($(date +%s) - start - $(cat "$logs/build.seconds"))))"
    fi
    grep -o '[0-9]*% tests passed.*' "$logs/test.log" | tail -n 1 || echo "no CTest tally"
  } > "$logs/test.note"
  return "$status"
}

stamp_ctest_start() {
  local start=$1 line split=
  while IFS= read -r line; do
    if [ -z "$split" ] && [[ $line == "Test project "* ]]; then
      split=1
      echo "$(($(date +%s) - start))" > "$logs/build.seconds"
    fi
    printf '%s\n' "$line"
  done
}

# ./run as it stands: the Release build, the sample assets and the headless tour.
tour() {
  inside ./run
  echo "(Release build and assets included) $(grep -c '^shots/.*\.png$' "$logs/tour.log") screenshots" > "$logs/tour.note"
}

bench_build() {
  # shellcheck disable=SC2016 # $(nproc) is for the shell inside
  inside 'cmake -S . -B build/bench -DCMAKE_BUILD_TYPE=Release -DVERSOLARK_BENCHMARKS=ON &&
    cmake --build build/bench -j"$(nproc)"'
}

deb_build() {
  inside scripts/build-deb.sh
}

# The package installed as a family would, then the same tour from the
# installed binary with its own assets: the forms' service name points at the
# loopback inside the root, so nothing leaves the machine; the screenshots
# must carry the names of the build tree's tour, and the installed files must
# be left as installed.
installed_tour() {
  inside 'apt-get install -y -qq ./build/deb/versolark_*.deb'
  echo "127.0.0.1 www.morvane.com" >> "$root/etc/hosts"
  inside 'rm -rf /tmp/installed && mkdir -p /tmp/installed/shots &&
    cat app/tour/tour.script $(ls -1 */tour/*.script | grep -v "^app/") > /tmp/installed/tour.script &&
    cd /tmp/installed && HOME=/tmp/installed versolark --headless --script tour.script --opener false --shots shots'
  inside 'diff <(cd shots && ls -1 *.png) <(cd /tmp/installed/shots && ls -1 *.png)'
  inside 'dpkg --verify versolark'
  echo "$(ls -1 "$root/tmp/installed/shots" | grep -c '\.png$') screenshots, names as the build tree's" > "$logs/installed.note"
}

# Unmounts what an interrupted earlier check left mounted under the work
# folder, so that wiping it can never reach into the host's /dev.
unmount_leftovers() {
  local point
  awk -v work="$work/" 'index($5 "/", work) == 1 { print $5 }' /proc/self/mountinfo | sort -r |
    while IFS= read -r point; do umount "$point" || umount -l "$point"; done
  if awk -v work="$work/" 'index($5 "/", work) == 1 { found = 1 } END { exit !found }' /proc/self/mountinfo; then
    fail "could not unmount everything under $work"
  fi
}

unmount_leftovers
rm -rf --one-file-system "$work"
mkdir -p "$logs"
touch "$marker"
trap on_exit EXIT
trap 'exit 130' INT TERM HUP
step tools install_debootstrap
step debootstrap make_root
step clone clone_commit
mount_system
step install inside scripts/install-deps.sh
step test test_timed
step tour tour
step bench-build bench_build
step deb deb_build
step installed installed_tour
echo "all steps passed"
