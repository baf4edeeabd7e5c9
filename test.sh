#!/usr/bin/env bash
# Builds Velmarino twice (a normal build and one with AddressSanitizer and
# UndefinedBehaviorSanitizer), starts a private 24-bit Xvfb and runs every
# test of both builds with ctest. Exits non-zero when anything fails.
set -uo pipefail
cd "$(dirname "$0")"
. tools/lib/packages.sh

ensure_packages cmake g++ make libx11-dev libxtst-dev libxft-dev pkgconf fonts-inconsolata \
  fonts-dejavu-core nlohmann-json3-dev googletest libgtest-dev \
  libbenchmark-dev xvfb xfonts-base xfonts-75dpi xfonts-100dpi x11-utils x11-apps xdotool openbox \
  clang libclang-rt-14-dev valgrind wmctrl python3 gettext appstream desktop-file-utils \
  build-essential debhelper dpkg-dev lintian procps locales || exit 1
# The Italian desktop is tested with a real Italian locale wherever one can be
# made; elsewhere its tests skip with a message.
ensure_locale it_IT.UTF-8

jobs=$(nproc)

build() {
  local dir=$1; shift
  cmake -S . -B "$dir" "$@" >/dev/null && cmake --build "$dir" -j"$jobs"
}

build build/test -DCMAKE_BUILD_TYPE=Debug || { echo "The normal build failed."; exit 1; }
build build/asan -DCMAKE_BUILD_TYPE=Debug -DVELMARINO_SANITIZE=ON \
  || { echo "The sanitizer build failed."; exit 1; }

# A private X server, ended on every exit. It picks a free display number
# itself and reports it (-displayfd), so the tests never reach another server.
number_file=$(mktemp)
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill "$xvfb_pid" 2>/dev/null; wait "$xvfb_pid" 2>/dev/null; rm -f "$number_file"' EXIT
for _ in $(seq 1 200); do
  [ -s "$number_file" ] && break
  sleep 0.05
done
if [ ! -s "$number_file" ]; then
  echo "The private Xvfb did not start."
  exit 1
fi
export DISPLAY=":$(tr -d '[:space:]' <"$number_file")"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

status=0
echo "== Short fuzz runs =="
tests/fuzz/run.sh --short || status=1
echo "== Tests of the normal build =="
ctest --test-dir build/test -j"$jobs" --output-on-failure || status=1
echo "== Tests of the sanitizer build =="
ctest --test-dir build/asan -j"$jobs" --output-on-failure || status=1
exit $status
