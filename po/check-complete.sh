#!/usr/bin/env bash
# check-complete.sh TEMPLATE PO: fails unless every text of the template (the
# texts extracted from the code) has a translation in PO that is neither
# missing, empty nor fuzzy, and PO passes msgfmt --check.
set -u
template=$1 po=$2
status=0
msgfmt --check --output-file=/dev/null "$po" || status=1
# msgcmp treats fuzzy and untranslated entries as missing.
msgcmp "$po" "$template" || status=1
fuzzy=$(msgattrib --only-fuzzy --no-obsolete "$po" | grep -c '^msgid ')
[ "$fuzzy" -eq 0 ] || { echo "$po: $fuzzy fuzzy entries" >&2; status=1; }
exit $status
