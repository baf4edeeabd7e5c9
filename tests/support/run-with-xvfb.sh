#!/usr/bin/env bash
# Runs one test command against an X server of its own, so that tests which
# read pixels back never see another test's window over theirs. Xvfb picks a
# free display number itself (-displayfd), which keeps parallel runs apart.
# The server is ended when the command ends, whatever its outcome. The screen
# is 1280x1024x24 unless VELMARINO_XVFB_SCREEN names another (the tests of the
# larger display scales need room for a 2400 x 1800 table).
set -u

if ! command -v Xvfb >/dev/null 2>&1; then
  echo "Xvfb is not installed; run the tests through ./test.sh, which installs it." >&2
  exit 1
fi

number_file=$(mktemp)
# VELMARINO_XVFB_SCREEN gives another screen size (WxHxD) for a test that
# needs room; VELMARINO_XVFB_DEPTH another depth (16, 30) for a test of the
# colours on it.
Xvfb -displayfd 3 -screen 0 "${VELMARINO_XVFB_SCREEN:-1280x1024x${VELMARINO_XVFB_DEPTH:-24}}" -nolisten tcp -noreset 3>"$number_file" >/dev/null 2>&1 &
server=$!
cleanup() {
  kill "$server" 2>/dev/null
  wait "$server" 2>/dev/null
  rm -f "$number_file"
}
trap cleanup EXIT

for _ in $(seq 1 200); do
  [ -s "$number_file" ] && break
  if ! kill -0 "$server" 2>/dev/null; then
    echo "The private Xvfb of this test did not start." >&2
    exit 1
  fi
  sleep 0.05
done
if [ ! -s "$number_file" ]; then
  echo "The private Xvfb of this test did not report its display in time." >&2
  exit 1
fi

export DISPLAY=":$(tr -d '[:space:]' <"$number_file")"
"$@"
