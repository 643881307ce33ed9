#!/bin/sh
# Runs every fuzz target for a while from seeds made of tests/data, then replays each finding
# alone to say where it happened.
#   fuzz/run.sh <fuzz build folder> <seconds per target> <reader executable>
# Findings land in <build>/fuzz/findings/<target>/, logs and triage in <build>/fuzz/logs/.
# Ends with status 1 when a finding is in our own code; a fault inside a library the reader
# child runs (FreeXL) is listed but stays the library's, contained by the child process.
set -eu
build=$1
seconds=$2
reader=$3
here=$(cd "$(dirname "$0")" && pwd)
out=$build/fuzz
rm -rf "$out/seeds"
python3 "$here/make_seeds.py" "$here/../tests/data" "$out/seeds" "$reader"
status=0
for target in ${FUZZ_TARGETS:-fuzz_reader_output fuzz_xls fuzz_xlsx fuzz_xlsx_parts}; do
    corpus=$out/corpus/$target
    findings=$out/findings/$target
    mkdir -p "$corpus" "$findings" "$out/logs"
    dict=""
    case $target in fuzz_xlsx_parts) dict="-dict=$here/xlsx.dict" ;; esac
    echo "== $target: $seconds s"
    # Fork mode: the run goes on past a crash, a time-out or a leak and keeps the input.
    "$build/fuzz/$target" "$corpus" "$out/seeds/$target" $dict \
        -fork=1 -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
        -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=1048576 \
        -artifact_prefix="$findings/" > "$out/logs/$target.log" 2>&1 || true
    grep -E '^#[0-9]+: cov' "$out/logs/$target.log" | tail -1 | sed 's/^/   last: /'
    "$here/triage.sh" "$build/fuzz/$target" "$findings"/* > "$out/logs/$target.triage" || status=1
    echo "   findings: $(ls "$findings" | wc -l), by fault and place:"
    cut -d'|' -f2- "$out/logs/$target.triage" | sort | uniq -c | sed 's/^/   /'
done
exit $status
