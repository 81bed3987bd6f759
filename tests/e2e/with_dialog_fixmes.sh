#!/usr/bin/env bash
# Runs a test program under plain Wine, outside a virtual desktop (where a
# child's stderr may go nowhere), with the fixme messages of the dialog channel
# on. Its stderr, which the programs it starts inherit, goes to a file that the
# test reads: its path is in KS_WINE_STDERR.
#   with_dialog_fixmes.sh TEST.exe [arguments...]
set -u
here=$(dirname "$(realpath "$0")")
out=${KS_ARTIFACTS:-$(mktemp -d)}
mkdir -p "$out"
log=$(realpath "$out")/stderr.txt
: >"$log"
export KS_WINE_STDERR=$log
WINEDEBUG=-all,fixme+dialog "$here/../../scripts/wine-run" "$@" 2>"$log"
status=$?
echo "---- Wine's stderr ($log)"
cat "$log"
exit $status
