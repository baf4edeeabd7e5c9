#!/usr/bin/env bash
# po-test.sh TEMPLATE PO: the catalogue is complete for the texts the build
# extracted from the code, and the check does fail on a missing, an
# untranslated and a fuzzy entry (copies of PO with one entry spoiled).
set -u
template=$1 po=$2
check=$(dirname "$0")/../../po/check-complete.sh
work=$(mktemp -d "${TMPDIR:-/tmp}/velmarino-po.XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0

"$check" "$template" "$po" || { echo "FAILED: $po is not complete"; failures=$((failures + 1)); }

# One spoiled copy per case: the entry of "EXIT" removed, emptied, made fuzzy.
awk 'BEGIN{RS="";ORS="\n\n"} !/\nmsgid "EXIT"\n/' "$po" >"$work/missing.po"
sed '/^msgid "EXIT"$/{n;s/^msgstr .*/msgstr ""/}' "$po" >"$work/untranslated.po"
sed 's/^msgid "EXIT"$/#, fuzzy\nmsgid "EXIT"/' "$po" >"$work/fuzzy.po"
for spoiled in missing untranslated fuzzy; do
  if "$check" "$template" "$work/$spoiled.po" >/dev/null 2>&1; then
    echo "FAILED: the check passes a catalogue with a $spoiled entry"
    failures=$((failures + 1))
  fi
done
[ $failures -eq 0 ] && echo "po: all checks passed"
exit $((failures > 0))
