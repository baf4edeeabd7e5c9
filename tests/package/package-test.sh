#!/usr/bin/env bash
# The Debian package: builds it with dpkg-buildpackage from a copy of the tree
# (the tree itself stays untouched), runs lintian on it, unpacks it with
# dpkg-deb -x into a scratch root and starts the unpacked launcher on an X
# server of its own with a temporary HOME and XDG_DATA_HOME, then plays a round
# and ends the game with EXIT and YES. Nothing is installed on the machine.
# Usage: package-test.sh [jobs]
set -u
. "$(dirname "$0")/../faults/session.sh"
tree=$(cd "$(dirname "$0")/../.." && pwd)
jobs=${1:-$(nproc)}
failures=0
check() { local what=$1; shift; "$@" || { echo "FAILED: $what"; failures=$((failures + 1)); }; }

# The copy leaves out build folders, version control and what an earlier
# package build in the tree left behind.
source_dir="$session_dir/src/velmarino"
mkdir -p "$source_dir"
tar -C "$tree" --anchored --exclude='./build*' --exclude=./.git --exclude='./obj-*' \
  --exclude=./debian/velmarino --exclude=./debian/.debhelper --exclude=./debian/tmp \
  --exclude=./debian/files --exclude='./debian/*.substvars' \
  --exclude=./debian/debhelper-build-stamp -cf - . | tar -C "$source_dir" -xf - \
  || fail "the tree could not be copied"

(cd "$source_dir" && DEB_BUILD_OPTIONS="nocheck parallel=$jobs" \
  dpkg-buildpackage -b -uc -us) >"$session_dir/build.log" 2>&1 \
  || { tail -40 "$session_dir/build.log"; fail "dpkg-buildpackage failed"; }
changes=$(ls "$session_dir"/src/velmarino_*.changes)
deb=$(ls "$session_dir"/src/velmarino_*.deb)

# lintian: no error, and every warning is one docs/packaging.md lists with its
# reason (as `tag`).
lintian --fail-on error "$changes" >"$session_dir/lintian.txt" 2>&1
lintian_status=$?
cat "$session_dir/lintian.txt"
check "lintian reports no error" test $lintian_status -eq 0
for tag in $(sed -n 's/^W: [^:]*: \([^ ]*\).*/\1/p' "$session_dir/lintian.txt" | sort -u); do
  check "lintian warning $tag is listed in docs/packaging.md" \
    grep -qF "\`$tag\`" "$tree/docs/packaging.md"
done

# It depends on the libraries the program links, on aplay's package and on the
# typeface it draws its scaled text in (the client draws that one), and only
# recommends the X fonts (those belong to the X server it draws on).
depends=" $(dpkg-deb -f "$deb" Depends | sed 's/ *([^)]*)//g; s/[|,]/ /g') "
for needed in libx11-6 libxft2 libfontconfig1 libstdc++6 alsa-utils fonts-inconsolata; do
  check "depends on $needed" test "${depends/ $needed /}" != "$depends"
done
for package in $depends; do
  case $package in
    libc6 | libgcc-s1 | libstdc++6 | libx11-6 | libxft2 | libfontconfig1 | alsa-utils \
      | fonts-inconsolata) ;;
    *) check "depends on nothing else (found $package)" false ;;
  esac
done
check "recommends xfonts-base" test "$(dpkg-deb -f "$deb" Recommends)" = xfonts-base

# The layout Debian gives games, and everything `cmake --install` installed.
root="$session_dir/root"
dpkg-deb -x "$deb" "$root" || fail "dpkg-deb -x failed"
check "launcher in /usr/games" test -x "$root/usr/games/velmarino"
check "program in /usr/lib/games/velmarino" test -x "$root/usr/lib/games/velmarino/velmarino"
for sound in beep applauso risata; do
  check "Data/$sound.wav in /usr/share/games/velmarino" \
    cmp -s "$tree/Data/$sound.wav" "$root/usr/share/games/velmarino/Data/$sound.wav"
done
check "desktop entry" grep -qx 'Exec=velmarino' "$root/usr/share/applications/velmarino.desktop"
check "icon" test -s "$root/usr/share/icons/hicolor/64x64/apps/velmarino.png"
check "man page in section 6" test -s "$root/usr/share/man/man6/velmarino.6.gz"
for plain in usr/bin usr/libexec usr/share/velmarino; do
  check "nothing in /$plain" test ! -e "$root/$plain"
done
manifest=$(ls "$source_dir"/obj-*/install_manifest.txt)
check "cmake --install listed what it installed" test -s "$manifest"
while read -r installed; do
  check "the package holds $installed" \
    test -e "$root$installed" -o -e "$root$installed.gz"
done <"$manifest"

# The unpacked game: the launcher prepares the player's folder and runs the
# program there; a round is played and the game ends cleanly.
make_fake_aplay "$session_dir/bin"
export PATH="$session_dir/bin:$PATH" HOME="$session_dir/home" XDG_DATA_HOME="$session_dir/xdg"
mkdir -p "$HOME"
folder="$XDG_DATA_HOME/velmarino"
start_xvfb 24
start_program "$HOME" "$root/usr/games/velmarino"
wait_window '^Velmarino'
check "the game runs in $folder" test "$(readlink "/proc/$session_program_pid/cwd")" = "$folder"
check "the game is the unpacked program" \
  test "$(readlink "/proc/$session_program_pid/exe")" = "$root/usr/lib/games/velmarino/velmarino"
for sound in beep applauso risata; do
  check "first start copies Data/$sound.wav" cmp -s "$tree/Data/$sound.wav" "$folder/Data/$sound.wav"
done
play_to_a_clean_exit

# The launcher hands its arguments on: --help prints the usage and ends, a bad
# scale is refused with status 2, and --scale 2 draws the table twice as large
# on a screen with room for it.
timeout 20 "$root/usr/games/velmarino" --help >"$session_dir/help.txt" 2>&1
check "the launcher's --help ends with status 0" test $? -eq 0
check "the launcher's --help prints the usage" grep -q '^Usage: velmarino' "$session_dir/help.txt"
timeout 20 "$root/usr/games/velmarino" --scale abc >"$session_dir/bad-scale.txt" 2>&1
check "the launcher's --scale abc ends with status 2" test $? -eq 2
check "the launcher's --scale abc says why" \
  grep -q "invalid --scale value 'abc'" "$session_dir/bad-scale.txt"
stop_xvfb
start_xvfb 24 1600x1200
start_program "$HOME" "$root/usr/games/velmarino" --scale 2
wait_window '^Velmarino'
geometry=$(xwininfo -id "$found_window" | awk '/Width:/ { w = $2 } /Height:/ { h = $2 } END { print w "x" h }')
check "the launcher's --scale 2 gives a 1600 x 1200 table (not $geometry)" test "$geometry" = 1600x1200
kill "$session_program_pid" 2>/dev/null
wait "$session_program_pid" 2>/dev/null
session_program_pid=

[ $failures -eq 0 ] || exit 1
echo "package: built, lintian clean, the unpacked game played and ended cleanly"
