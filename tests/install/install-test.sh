#!/usr/bin/env bash
# Installs the build given as argument twice (into a temporary prefix, and
# with DESTDIR under the configured prefix), checks the installed files, then
# runs the installed launcher with a temporary HOME and XDG_DATA_HOME on the
# X display of DISPLAY: the first start prepares the game's folder with Data/
# and the game runs there; a later start puts back a removed sound file,
# leaves the player's own files alone, and the game removes the old log.txt.
set -u
build=$1
work=$(mktemp -d "${TMPDIR:-/tmp}/velmarino-install.XXXXXX")
game=""
cleanup() {
  [ -n "$game" ] && kill "$game" 2>/dev/null && wait "$game" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAILED: $*"; failures=$((failures + 1)); }
check() { local what=$1; shift; "$@" || fail "$what"; }

check_tree() {
  local prefix=$1
  check "launcher in bin" test -x "$prefix/bin/velmarino"
  check "program in libexec" test -x "$prefix/libexec/velmarino/velmarino"
  for sound in beep applauso risata; do
    check "Data/$sound.wav" cmp -s "Data/$sound.wav" "$prefix/share/velmarino/Data/$sound.wav"
  done
  local desktop="$prefix/share/applications/velmarino.desktop"
  check "desktop entry" test -f "$desktop"
  check "desktop entry: Exec" grep -qx 'Exec=velmarino' "$desktop"
  check "desktop entry: Icon" grep -qx 'Icon=velmarino' "$desktop"
  check "desktop entry: categories" grep -qx 'Categories=Game;CardGame;' "$desktop"
  check "desktop entry: type" grep -qx 'Type=Application' "$desktop"
  check "desktop entry validates" desktop-file-validate "$desktop"
  local icon="$prefix/share/icons/hicolor/64x64/apps/velmarino.png"
  # A PNG signature, then IHDR with width and height 64.
  check "icon is a 64x64 PNG" test "$(od -An -tx1 -j0 -N24 "$icon" 2>/dev/null | tr -d ' \n')" \
    = "89504e470d0a1a0a0000000d494844520000004000000040"
  local metainfo="$prefix/share/metainfo/velmarino.metainfo.xml"
  check "metainfo" test -f "$metainfo"
  check "metainfo launches the desktop entry" \
    grep -q '<launchable type="desktop-id">velmarino.desktop</launchable>' "$metainfo"
  check "metainfo validates" appstreamcli validate --no-net "$metainfo"
  check "desktop entry: Italian name" grep -qx 'Name\[it\]=Velmarino' "$desktop"
  check "desktop entry: Italian generic name" grep -qx 'GenericName\[it\]=Gioco di carte' "$desktop"
  check "desktop entry: Italian comment" grep -q '^Comment\[it\]=' "$desktop"
  check "Italian catalogue" msgunfmt "$prefix/share/locale/it/LC_MESSAGES/velmarino.mo" -o /dev/null
  check "man page" grep -q '^\.TH VELMARINO 6' "$prefix/share/man/man6/velmarino.6"
}

cd "$(dirname "$0")/../.."
cmake --install "$build" --prefix "$work/prefix" >/dev/null || fail "cmake --install --prefix"
check_tree "$work/prefix"
configured=$(sed -n 's/^CMAKE_INSTALL_PREFIX:PATH=//p' "$build/CMakeCache.txt")
DESTDIR="$work/dest" cmake --install "$build" >/dev/null || fail "cmake --install with DESTDIR"
check_tree "$work/dest$configured"

# A fake aplay, so the game attempts no sound.
mkdir -p "$work/bin"
printf '#!/bin/sh\nexit 0\n' >"$work/bin/aplay"
chmod +x "$work/bin/aplay"
export PATH="$work/bin:$PATH" HOME="$work/home" XDG_DATA_HOME="$work/xdg"
mkdir -p "$HOME"
folder="$XDG_DATA_HOME/velmarino"

# Starts the installed launcher; it execs the game, which keeps its pid.
# Waits until the game's table window is there.
start_game() {
  LC_ALL=C "$work/prefix/bin/velmarino" >"$work/game-output.txt" 2>&1 &
  game=$!
  for _ in $(seq 1 100); do
    xwininfo -root -tree 2>/dev/null | grep -q '"Velmarino - ' && return 0
    kill -0 "$game" 2>/dev/null || break
    sleep 0.1
  done
  fail "the installed game showed no window"
  cat "$work/game-output.txt"
  return 1
}
stop_game() {
  kill "$game" 2>/dev/null
  wait "$game" 2>/dev/null
  game=""
}

if start_game; then
  check "the game runs in $folder" test "$(readlink "/proc/$game/cwd")" = "$folder"
  check "the game is the installed program" \
    test "$(readlink "/proc/$game/exe")" = "$work/prefix/libexec/velmarino/velmarino"
  for sound in beep applauso risata; do
    check "first start copies Data/$sound.wav" cmp -s "Data/$sound.wav" "$folder/Data/$sound.wav"
  done
  stop_game
fi

rm "$folder/Data/beep.wav"
echo "mine" >"$folder/Data/risata.wav"
echo "an old run" >"$folder/log.txt"
if start_game; then
  check "a removed file is put back" cmp -s Data/beep.wav "$folder/Data/beep.wav"
  check "the player's own file stays" grep -qx mine "$folder/Data/risata.wav"
  check "the game removed the old log.txt in its folder" test ! -e "$folder/log.txt"
  stop_game
fi

# In Italian, the installed program finds the installed catalogue: the window
# title carries the translated notice line.
LC_ALL= LC_MESSAGES= LANG=C.UTF-8 LANGUAGE=it "$work/prefix/bin/velmarino" >"$work/game-output.txt" 2>&1 &
game=$!
italian=no
for _ in $(seq 1 100); do
  xwininfo -root -tree 2>/dev/null | grep -q '"Velmarino - .*Gli sviluppatori di Velmarino"' && { italian=yes; break; }
  kill -0 "$game" 2>/dev/null || break
  sleep 0.1
done
check "the installed game speaks Italian with LANGUAGE=it" test $italian = yes
stop_game

# An empty or relative XDG_DATA_HOME means ~/.local/share.
XDG_DATA_HOME="relative/path"
if start_game; then
  check "relative XDG_DATA_HOME falls back to ~/.local/share" \
    test "$(readlink "/proc/$game/cwd")" = "$HOME/.local/share/velmarino"
  stop_game
fi

[ $failures -eq 0 ] && echo "install: all checks passed"
exit $((failures > 0))
